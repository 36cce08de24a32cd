#include "engine/platform/sdl/SdlText.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

// The emoji font's point size; it has one bitmap strike (109 pixels an em) that it scales to.
constexpr int kEmojiPointSize = 109;
// The zero-width joiner; the variation selector that asks for the emoji picture, and the keycap
// mark, which make the code point before them a picture even where it is also a letter.
constexpr uint32_t kJoiner = 0x200D;
constexpr uint32_t kAsEmoji = 0xFE0F;
constexpr uint32_t kKeycap = 0x20E3;

SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

// Straight-alpha "over" of `src` onto `dst` at (x, y); both ARGB8888. SDL's blitter would leave
// premultiplied-looking dark fringes on a transparent destination.
void Composite(const SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    for (int row = 0; row < src->h; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* in = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(src->pixels) + row * src->pitch);
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int col = 0; col < src->w; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= dst->w) continue;
            const uint32_t s = in[col], d = out[dx];
            const float sa = static_cast<float>(s >> 24) / 255.0f;
            const float da = static_cast<float>(d >> 24) / 255.0f;
            const float a = sa + da * (1 - sa);
            if (a <= 0) continue;
            uint32_t result = static_cast<uint32_t>(a * 255.0f + 0.5f) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const float sc = static_cast<float>((s >> shift) & 0xFF);
                const float dc = static_cast<float>((d >> shift) & 0xFF);
                const float c = (sc * sa + dc * da * (1 - sa)) / a;
                result |= static_cast<uint32_t>(std::clamp(c + 0.5f, 0.0f, 255.0f)) << shift;
            }
            out[dx] = result;
        }
    }
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
    // The UI fonts are small and read for every new line: held in memory they cost no file
    // access after the first. The emoji font (about 10 MB) is read only while the pictures are
    // made, so it stays on disk.
    auto open = [&](const char* path, int size, std::vector<uint8_t>* bytes) -> TTF_Font* {
        SDL_RWops* source = nullptr;
        if (bytes) {
            std::ifstream in(path, std::ios::binary);
            bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (!bytes->empty())
                source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        } else {
            source = SDL_RWFromFile(path, "rb");
        }
        TTF_Font* font = source ? TTF_OpenFontRW(source, 1, size) : nullptr;
        if (!font)
            log_.Error(std::string("Text: cannot open font ") + path + ": " +
                       (source ? TTF_GetError() : "cannot read it"));
        return font;
    };
    regular_ = open(kRegularFont, 48, &regularBytes_);
    bold_ = open(kBoldFont, 48, &boldBytes_);
    emoji_ = open(kEmojiFont, kEmojiPointSize, nullptr);
    if (!bold_ && regular_)
        bold_ = TTF_OpenFontRW(
            SDL_RWFromConstMem(regularBytes_.data(), static_cast<int>(regularBytes_.size())), 1,
            48);
}

SdlText::~SdlText() {
    for (Entry& e : lines_) {
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
    }
    for (TTF_Font* font : {regular_, bold_, emoji_}) {
        if (font) TTF_CloseFont(font);
    }
}

TextTexture SdlText::Line(std::string_view utf8, int pixelSize, bool bold, SDL_Color color) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // Lines are cached by colour without alpha, so they are rendered opaque: the draw applies
    // the alpha (a fading screen would otherwise keep its first frame's faintness for good).
    color.a = 255;
    key_.assign(utf8);
    key_ += '\x1f';
    char number[48];
    const int length = std::snprintf(number, sizeof number, "%d%c%u,%u,%u", pixelSize,
                                     bold ? 'b' : 'r', color.r, color.g, color.b);
    key_.append(number, static_cast<size_t>(std::max(0, length)));
    if (auto it = byKey_.find(key_); it != byKey_.end()) {
        lines_.splice(lines_.begin(), lines_, it->second);
        it->second->usedFrame = frame_;
        return it->second->line;
    }

    TextTexture line;
    if (SDL_Surface* surface = RenderLine(utf8, pixelSize, bold, color)) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (line.texture) {
            SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
            line.width = surface->w;
            line.height = surface->h;
            line.serial = nextSerial_++;
        } else {
            log_.Error(std::string("Text: cannot make a texture: ") + SDL_GetError());
        }
        SDL_FreeSurface(surface);
    }
    // Failures are cached too, so a bad line logs once rather than every frame.
    lines_.push_front({key_, line, frame_});
    byKey_[lines_.front().key] = lines_.begin();
    pixels_ += static_cast<size_t>(line.width) * static_cast<size_t>(line.height);
    Evict();
    return line;
}

void SdlText::NewFrame() {
    ++frame_;
    Evict();
}

size_t SdlText::MaxPixels() const {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
        width = 1080;
        height = 1920;
    }
    return static_cast<size_t>(width) * static_cast<size_t>(height) / kOutputFraction;
}

void SdlText::Evict() {
    const size_t maxPixels = MaxPixels();
    while (lines_.size() > 1 && (lines_.size() > kMaxLines || pixels_ > maxPixels)) {
        Entry& old = lines_.back();
        if (old.usedFrame == frame_) break;  // drawn by the frame being recorded
        pixels_ -= static_cast<size_t>(old.line.width) * static_cast<size_t>(old.line.height);
        if (old.line.texture) SDL_DestroyTexture(old.line.texture);
        byKey_.erase(old.key);
        lines_.pop_back();
    }
}

SDL_Surface* SdlText::RenderLine(std::string_view utf8, int pixelSize, bool bold, SDL_Color color) {
    TTF_Font* font = bold ? bold_ : regular_;
    if (!font || utf8.empty()) return nullptr;
    if (TTF_SetFontSize(font, pixelSize) != 0) {
        log_.Error(std::string("Text: cannot size the font: ") + TTF_GetError());
        return nullptr;
    }
    return RenderMixed(font, utf8, color);
}

SDL_Surface* SdlText::RenderMixed(TTF_Font* font, std::string_view utf8, SDL_Color color) {
    struct Run {
        std::string text;
        bool emoji = false;
    };
    std::vector<Run> runs;
    // An emoji sequence is one picture only if the emoji font draws all of it, so its parts go to
    // the emoji font first even where the UI font has them as text: "#", the digits, "©" and
    // "™" before U+FE0F or a keycap, and whatever follows a joiner.
    bool joinNext = false;  // the last code point was a joiner inside an emoji run
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        const uint32_t cp = utf8::NextCodePoint(utf8, at);
        const std::string_view bytes = utf8.substr(start, at - start);
        const bool inEmoji = !runs.empty() && runs.back().emoji;
        const bool joins = utf8::JoinsEmoji(cp);
        if (joins && inEmoji) {
            runs.back().text += bytes;
            joinNext = cp == kJoiner;
            continue;
        }
        size_t after = at;
        const uint32_t next = at < utf8.size() ? utf8::NextCodePoint(utf8, after) : 0;
        const bool asksEmoji = next == kAsEmoji || next == kKeycap;
        bool emoji;
        if (emoji_ && !joins && (joinNext || asksEmoji) && TTF_GlyphIsProvided32(emoji_, cp)) {
            emoji = true;
        } else if (TTF_GlyphIsProvided32(font, cp)) {
            emoji = false;
        } else if (emoji_ && !joins && TTF_GlyphIsProvided32(emoji_, cp)) {
            emoji = true;
        } else {
            if (!joins && reportedMissing_.insert(cp).second) {
                char name[16];
                std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
                log_.Warning(std::string("Text: no font has ") + name + "; it is left out");
            }
            joinNext = false;
            continue;
        }
        joinNext = false;
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back({{}, emoji});
        runs.back().text += bytes;
    }
    if (runs.empty()) return nullptr;
    if (runs.size() == 1 && !runs[0].emoji) {
        return ToArgb(TTF_RenderUTF8_Blended(font, runs[0].text.c_str(), color));
    }

    // Emoji are scaled to the font's ascent and centred on the line.
    const int lineHeight = TTF_FontHeight(font);
    const int emojiHeight = std::max(1, TTF_FontAscent(font));
    std::vector<SDL_Surface*> pieces;
    int width = 0;
    for (const Run& run : runs) {
        SDL_Surface* piece = nullptr;
        if (run.emoji) {
            SDL_Surface* big =
                ToArgb(TTF_RenderUTF8_Blended(emoji_, run.text.c_str(), {255, 255, 255, 255}));
            if (big) {
                const int w = std::max(1, big->w * emojiHeight / std::max(1, big->h));
                piece =
                    SDL_CreateRGBSurfaceWithFormat(0, w, emojiHeight, 32, SDL_PIXELFORMAT_ARGB8888);
                if (piece && SDL_SoftStretchLinear(big, nullptr, piece, nullptr) != 0) {
                    SDL_FreeSurface(piece);
                    piece = nullptr;
                }
                SDL_FreeSurface(big);
            }
        } else {
            piece = ToArgb(TTF_RenderUTF8_Blended(font, run.text.c_str(), color));
        }
        if (!piece) continue;
        pieces.push_back(piece);
        width += piece->w;
    }
    SDL_Surface* out = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, lineHeight, 32,
                                                                  SDL_PIXELFORMAT_ARGB8888)
                                 : nullptr;
    int x = 0;
    for (SDL_Surface* piece : pieces) {
        if (out) Composite(piece, out, x, (lineHeight - piece->h) / 2);
        x += piece->w;
        SDL_FreeSurface(piece);
    }
    return out;
}

SDL_Surface* SdlText::Emoji(std::string_view utf8) {
    if (!emoji_ || utf8.empty()) return nullptr;
    size_t at = 0;
    if (!TTF_GlyphIsProvided32(emoji_, utf8::NextCodePoint(utf8, at))) {
        log_.Warning("Text: the emoji font has no picture for \"" + std::string(utf8) + "\"");
        return nullptr;
    }
    const std::string text(utf8);
    return ToArgb(TTF_RenderUTF8_Blended(emoji_, text.c_str(), {255, 255, 255, 255}));
}

}  // namespace engine
