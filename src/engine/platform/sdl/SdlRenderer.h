#pragma once
// engine::Renderer on an SDL_Renderer: shapes as antialiased geometry, textures with linear
// filtering, text in the UI font, colour emoji. Needs an SDL video subsystem; borrows the window
// and owns the SDL renderer, fonts and every texture it hands out.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlRenderer final : public Renderer {
  public:
    // Null (and logged) when no renderer can be made for `window`. `software` skips trying the
    // GPU. `window` and `log` must outlive the renderer.
    static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, Log& log, bool software);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vec2 OutputSize() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;

    void FillRect(Rect r, Color c) override;
    void FillRoundedRect(Rect r, float radius, Color c) override;
    void FillGradient(Rect r, Color top, Color bottom) override;
    void DrawTexture(TextureId texture, Rect dest, Color tint, float rotationDegrees,
                     std::optional<Rect> source) override;
    void DrawText(std::string_view utf8, Rect box, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;

    TextureId LoadTexture(const std::filesystem::path& png) override;
    TextureId CreateTexture(int width, int height, const uint32_t* rgba) override;
    TextureId RenderEmoji(std::string_view utf8) override;
    Vec2 TextureSize(TextureId texture) const override;

    void SetClip(std::optional<Rect> clip) override;
    bool SaveScreenshot(const std::filesystem::path& png) override;

    SDL_Renderer* sdl() const { return renderer_; }

  private:
    SdlRenderer(SDL_Renderer* renderer, Log& log);
    // Takes the surface (freed here) into a new texture id; none on failure.
    TextureId AddSurface(SDL_Surface* surface, const std::string& what);
    SDL_Texture* Find(TextureId texture) const;

    SDL_Renderer* renderer_;
    Log& log_;
    std::unique_ptr<SdlText> text_;
    std::vector<SDL_Texture*> textures_;  // index id - 1
    std::unordered_map<std::string, TextureId> emoji_;
};

}  // namespace engine
