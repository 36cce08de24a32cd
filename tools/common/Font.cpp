/*
 * Opens a font through SDL_ttf and draws text with it, either into a new picture or straight onto
 * an existing one. Both ways render the text to a temporary surface first. An open font owns its
 * library handle and one start of the library, and gives both back when it is destroyed.
 */
#include "Font.h"

#include <SDL_ttf.h>

#include "SdlSurface.h"

namespace tessera::tools {
namespace {

SurfacePtr Render(TTF_Font* font, const std::string& text, PixelColour colour) {
    return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(),
                                             SDL_Color{colour.r, colour.g, colour.b, colour.a}));
}

}  // namespace

// Closing the font has to come before the library is ended, which is why one destructor does both
// in that order.
struct Font::Handle {
    TTF_Font* font = nullptr;
    ~Handle() {
        TTF_CloseFont(font);
        // Every open font holds one start of the font library, so the last one closed ends it.
        TTF_Quit();
    }
};

std::unique_ptr<Font> Font::Open(const std::string& path, int points, std::string* error) {
    if (TTF_Init() != 0) {
        if (error) *error = TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), points);
    if (font == nullptr) {
        if (error) *error = TTF_GetError();
        // No handle exists yet to undo the start made above, so this path must do it itself.
        TTF_Quit();
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->font = font;
    // The constructor is private, so `std::make_unique` cannot reach it and `new` is used here.
    return std::unique_ptr<Font>(new Font(std::move(handle)));
}

Font::Font(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

// Defined here because destroying the `unique_ptr` needs the complete `Handle`, which the header
// only declares.
Font::~Font() = default;

bool Font::Provides(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(handle_->font, Uint32(codePoint)) != 0;
}

std::optional<PixelImage> Font::Draw(const std::string& text, PixelColour colour,
                                     std::string* error) const {
    const SurfacePtr drawn = Render(handle_->font, text, colour);
    std::optional<PixelImage> image = drawn ? CopyToImage(drawn.get()) : std::nullopt;
    // A null surface means the text failed to render; a surface without an image means the
    // conversion to RGBA failed in SDL.
    if (!image && error) *error = drawn ? SDL_GetError() : TTF_GetError();
    return image;
}

bool Font::DrawOnto(PixelImage& onto, const std::string& text, PixelColour colour, int centreX,
                    int top) const {
    // Blended from the font's own surface, with no copy in between.
    const SurfacePtr drawn = Render(handle_->font, text, colour);
    const SurfacePtr target = BorrowSurface(onto);
    if (!drawn || !target) return false;
    SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_BLEND);
    // Half the width is rounded down: text 51 pixels wide centred on 100 starts at 75.
    SDL_Rect where{centreX - drawn->w / 2, top, drawn->w, drawn->h};
    return SDL_BlitSurface(drawn.get(), nullptr, target.get(), &where) == 0;
}

}  // namespace tessera::tools
