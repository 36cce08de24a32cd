#pragma once
// The drawing interface every backend implements. Coordinates are output pixels with the origin
// at the top left, y downwards. Calls between BeginFrame and EndFrame draw in call order.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// 0 is "no texture"; ids stay valid for the renderer's lifetime.
struct TextureId {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 48;  // pixel height of the font
    Color color{0.2f, 0.2f, 0.25f, 1};
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool bold = false;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Size of the drawing surface in pixels.
    virtual Vec2 OutputSize() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    virtual void FillRect(Rect r, Color c) = 0;
    // A filled rectangle with circular corners of `radius` pixels, antialiased where possible.
    virtual void FillRoundedRect(Rect r, float radius, Color c) = 0;
    // A vertical gradient from `top` to `bottom`.
    virtual void FillGradient(Rect r, Color top, Color bottom) = 0;
    // Draws the whole texture (or `source`, in texture pixels) into `dest`, multiplied by `tint`,
    // turned by `rotationDegrees` clockwise about the centre of `dest`.
    virtual void DrawTexture(TextureId texture, Rect dest, Color tint, float rotationDegrees = 0,
                             std::optional<Rect> source = std::nullopt) = 0;
    // UTF-8 text in the UI font, laid out inside `box` by the style's alignment (single line,
    // shrunk to fit the box's width).
    virtual void DrawText(std::string_view utf8, Rect box, const TextStyle& style) = 0;
    virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;

    // Textures from a PNG file, from RGBA8 pixels (row-major, straight alpha, the bytes of each
    // pixel R, G, B, A in memory order), or one colour emoji picture (one grapheme, UTF-8)
    // rendered from the emoji font. None on failure.
    virtual TextureId LoadTexture(const std::filesystem::path& png) = 0;
    virtual TextureId CreateTexture(int width, int height, const uint32_t* rgba) = 0;
    virtual TextureId RenderEmoji(std::string_view utf8) = 0;
    virtual Vec2 TextureSize(TextureId texture) const = 0;

    // Limits drawing to `clip` until reset with nullopt.
    virtual void SetClip(std::optional<Rect> clip) = 0;

    // Writes what has been drawn since BeginFrame as a PNG (call it before EndFrame, which
    // presents); false when nothing real is drawn or the file cannot be written.
    virtual bool SaveScreenshot(const std::filesystem::path& png) = 0;
};

}  // namespace engine
