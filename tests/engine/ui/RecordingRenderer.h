#pragma once
// A renderer that keeps a list of what was drawn, for checking the UI's draw pass.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::test {

struct DrawCall {
    std::string kind;  // "rect", "rounded", "gradient", "texture", "text"
    Rect rect;
    Color color;
    float rotation = 0;
    float size = 0;  // corner radius, or the font size of text
    std::string text;
    std::optional<Rect> clip;                   // the renderer's clip when it was drawn
    std::optional<Rect> source = std::nullopt;  // the part of a texture drawn
};

class RecordingRenderer : public Renderer {
  public:
    Vec2 output{1080, 1920};
    std::vector<DrawCall> calls;

    Vec2 OutputSize() const override { return output; }
    void BeginFrame(Color) override { calls.clear(); }
    void EndFrame() override {}
    void FillRect(Rect r, Color c) override { Record({"rect", r, c, 0, 0, {}, {}}); }
    void FillRoundedRect(Rect r, float radius, Color c) override {
        Record({"rounded", r, c, 0, radius, {}, {}});
    }
    void FillGradient(Rect r, Color top, Color) override {
        Record({"gradient", r, top, 0, 0, {}, {}});
    }
    void DrawTexture(TextureId, Rect dest, Color tint, float rotation,
                     std::optional<Rect> source) override {
        Record({"texture", dest, tint, rotation, 0, {}, {}, source});
    }
    void DrawText(std::string_view utf8, Rect box, const TextStyle& style) override {
        Record({"text", box, style.color, 0, style.size, std::string(utf8), {}});
    }
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override {
        return {style.size * 0.5f * static_cast<float>(utf8.size()), style.size};
    }
    TextureId LoadTexture(const std::filesystem::path&) override { return {}; }
    TextureId CreateTexture(int, int, const uint32_t*) override { return {++nextTexture}; }
    TextureId RenderEmoji(std::string_view) override { return {++nextTexture}; }
    Vec2 TextureSize(TextureId) const override { return {136, 128}; }
    void SetClip(std::optional<Rect> clip) override { clip_ = clip; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

  private:
    void Record(DrawCall call) {
        call.clip = clip_;
        calls.push_back(std::move(call));
    }

    uint32_t nextTexture = 0;
    std::optional<Rect> clip_;
};

}  // namespace engine::test
