#pragma once
// Text and emoji pictures for the SDL renderer. Text is set in the UI font; code points the font
// lacks are drawn from the colour emoji font when it has them and left out otherwise, so no
// glyph ever shows as a box. Rendered lines are cached as textures, least recently used first
// out once the cache holds more than a screen's worth, but never a line used since the last
// NewFrame (a recorded frame still draws it). Needs TTF_Init; owns its fonts and textures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null when the text is empty or cannot be set
    int width = 0, height = 0;       // pixels
    uint64_t serial = 0;             // unique to this texture for the renderer's lifetime
};

class SdlText {
  public:
    static constexpr const char* kRegularFont =
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
    static constexpr const char* kBoldFont =
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    static constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    // Cache bounds: lines kept, and their pixels (4 bytes each) at most 1/kOutputFraction of
    // the renderer's output. A level's HUD covers about a sixth of it, so a quarter also keeps
    // some of the screen before, for going back to it; the loading screen's hundred progress
    // lines go as they come.
    static constexpr size_t kMaxLines = 512;
    static constexpr size_t kOutputFraction = 4;

    // `renderer` and `log` must outlive this object.
    SdlText(SDL_Renderer* renderer, Log& log);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // One line of `utf8` at `pixelSize` (the font's em in pixels), in `color` (alpha ignored).
    // The texture belongs to the cache and stays valid until the next NewFrame.
    TextTexture Line(std::string_view utf8, int pixelSize, bool bold, SDL_Color color);
    // A new frame begins: lines of earlier frames may go.
    void NewFrame();
    // The pixels of the lines held now.
    size_t HeldPixels() const { return pixels_; }

    // One colour emoji as drawn by the emoji font (its single strike, 136x128 for Noto Color
    // Emoji); null when the font is missing or has no such picture. The caller frees it.
    SDL_Surface* Emoji(std::string_view utf8);

  private:
    struct Entry {
        std::string key;
        TextTexture line;
        uint64_t usedFrame = 0;
    };

    SDL_Surface* RenderLine(std::string_view utf8, int pixelSize, bool bold, SDL_Color color);
    SDL_Surface* RenderMixed(TTF_Font* font, std::string_view utf8, SDL_Color color);
    void Evict();
    size_t MaxPixels() const;

    SDL_Renderer* renderer_;
    Log& log_;
    std::vector<uint8_t> regularBytes_, boldBytes_;  // the UI fonts' files, read once
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    TTF_Font* emoji_ = nullptr;
    std::list<Entry> lines_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    size_t pixels_ = 0;
    uint64_t frame_ = 0;
    uint64_t nextSerial_ = 1ull << 50;
    std::string key_;  // the lookup key, kept so a lookup allocates nothing
    std::unordered_set<uint32_t> reportedMissing_;
};

}  // namespace engine
