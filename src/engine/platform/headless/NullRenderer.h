#pragma once
// A renderer that draws nothing, for headless runs without pictures. It keeps what the game can
// observe: the output size, text measurements and texture ids with their sizes.
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
  public:
    // `log` must outlive the renderer.
    explicit NullRenderer(Log& log, Vec2 outputSize = {1080, 1920})
        : log_(log), outputSize_(outputSize) {}

    // Width of one character as a fraction of the font size in MeasureText's estimate.
    static constexpr float kCharWidth = 0.55f;
    // The size of a colour emoji picture, the emoji font's only strike.
    static constexpr Vec2 kEmojiSize{136, 128};

    void SetOutputSize(Vec2 size) { outputSize_ = size; }
    Vec2 OutputSize() const override { return outputSize_; }

    void BeginFrame(Color) override {}
    void EndFrame() override {}
    void FillRect(Rect, Color) override {}
    void FillRoundedRect(Rect, float, Color) override {}
    void FillGradient(Rect, Color, Color) override {}
    void DrawTexture(TextureId, Rect, Color, float, std::optional<Rect>) override {}
    void DrawText(std::string_view, Rect, const TextStyle&) override {}
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;

    TextureId LoadTexture(const std::filesystem::path& png) override;
    TextureId CreateTexture(int width, int height, const uint32_t* rgba) override;
    TextureId RenderEmoji(std::string_view utf8) override;
    Vec2 TextureSize(TextureId texture) const override;

    void SetClip(std::optional<Rect>) override {}
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

  private:
    TextureId Add(Vec2 size);

    Log& log_;
    Vec2 outputSize_;
    std::vector<Vec2> textureSizes_;  // index id - 1
};

}  // namespace engine
