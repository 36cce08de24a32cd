#pragma once
// A font file opened for drawing text or emoji into plain pixels: the tools' way to the font
// library, so no tool sees it.
#include <memory>
#include <optional>
#include <string>

#include "PixelImage.h"

namespace tessera::tools {

class Font {
  public:
    // `path` opened at `points` (a colour emoji font has one bitmap strike, which any size
    // selects); none when it cannot be, and then `error` says why.
    static std::unique_ptr<Font> Open(const std::string& path, int points, std::string* error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Whether the font has its own glyph for `codePoint`.
    bool Provides(char32_t codePoint) const;

    // `text` (UTF-8) drawn in `colour` on transparency, one line as tall as the font; none when
    // the text draws nothing or cannot be drawn, and then `error` says why.
    std::optional<PixelImage> Draw(const std::string& text, PixelColour colour,
                                   std::string* error = nullptr) const;

    // `text` drawn in `colour` over `onto` (RGBA) by its alpha, centred on `centreX` with its top
    // at `top`; whatever falls outside `onto` is cut off. Returns whether anything was drawn.
    bool DrawOnto(PixelImage& onto, const std::string& text, PixelColour colour, int centreX,
                  int top) const;

  private:
    struct Handle;
    explicit Font(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace tessera::tools
