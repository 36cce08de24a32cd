#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/sdl/PngSurface.h"

namespace engine {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SDL_Vertex Vertex(float x, float y, SDL_Color c) {
    return {{x, y}, c, {0, 0}};
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
uint64_t Bits(SDL_Color c) {
    return uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24;
}
uint64_t Bits(const SDL_Rect& r) {
    return Mix(Mix(Mix(static_cast<uint32_t>(r.x), static_cast<uint32_t>(r.y)),
                   static_cast<uint32_t>(r.w)),
               static_cast<uint32_t>(r.h));
}

// The whole pixels a destination can touch, with a pixel to spare for rounding.
PixelRect Cover(const SDL_FRect& r) {
    const int left = static_cast<int>(std::floor(r.x)) - 1;
    const int top = static_cast<int>(std::floor(r.y)) - 1;
    const int right = static_cast<int>(std::ceil(r.x + r.w)) + 1;
    const int bottom = static_cast<int>(std::ceil(r.y + r.h)) + 1;
    return {left, top, right - left, bottom - top};
}

// How much of pixel (x, y) a w x h rounded rect of corner `radius` at the origin covers, 0..1:
// the distance from the pixel centre to the rect shrunk by the radius, the outline a one-pixel
// ramp centred on the arc.
float Coverage(int x, int y, int w, int h, float radius) {
    const float halfW = static_cast<float>(w) / 2, halfH = static_cast<float>(h) / 2;
    const float px = std::abs(static_cast<float>(x) + 0.5f - halfW);
    const float py = std::abs(static_cast<float>(y) + 0.5f - halfH);
    const float dx = std::max(0.0f, px - (halfW - radius));
    const float dy = std::max(0.0f, py - (halfH - radius));
    return std::clamp(radius + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
}

// A w x h rounded rect of corner `radius` in ARGB8888, its colour's alpha times the coverage:
// a white rounded square's quarters are the corners of every rounded rect of that radius.
void RoundedRect(int w, int h, float radius, SDL_Color c, std::vector<uint32_t>& pixels) {
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const uint32_t rgb = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float coverage = Coverage(x, y, w, h, radius);
            const auto a = static_cast<uint32_t>(std::lround(coverage * static_cast<float>(c.a)));
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                rgb | a << 24;
        }
}

uint32_t Rgba(SDL_Color c) {
    return uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}
constexpr uint32_t kNoTint = 0xFFFFFFFF;

// Whether every pixel of the surface is opaque.
bool Opaque(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    if (f->Amask == 0) return true;
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return false;
    }
    return true;
}

// The whole pixels a rounded rect covers, as DrawRounded draws it: its size rounded on its own, so
// a rect moving by fractions of a pixel keeps one size (and one copy).
SDL_Rect RoundedPixels(const SDL_FRect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
}

// The side of the rounded square whose quarters are the corners of radius quarter / 4.
int CornerSide(int quarter) {
    return 2 * static_cast<int>(std::ceil(static_cast<float>(quarter) / 4));
}

// A rounded rect as DrawRounded lays it out in whole pixels: its corners `left`, `right`, `top`
// and `bottom` pixels across, cut from the rounded square of side `side`; the rest is filled.
struct RoundedLayout {
    SDL_Rect pixels;
    int side, left, right, top, bottom;
    // The filled cross: the full-height column between the corners and the full-width band.
    SDL_Rect Column() const {
        return {pixels.x + left, pixels.y, pixels.w - left - right, pixels.h};
    }
    SDL_Rect Band() const { return {pixels.x, pixels.y + top, pixels.w, pixels.h - top - bottom}; }
};

RoundedLayout Layout(const SDL_FRect& rect, float radius) {
    RoundedLayout l{RoundedPixels(rect), 0, 0, 0, 0, 0};
    const int w = l.pixels.w, h = l.pixels.h;
    radius = std::min({radius, static_cast<float>(w) / 2, static_cast<float>(h) / 2});
    l.side = CornerSide(static_cast<int>(std::lround(radius * 4)));
    const int k = l.side / 2;
    l.left = std::min(k, (w + 1) / 2);
    l.right = std::min(k, w - l.left);
    l.top = std::min(k, (h + 1) / 2);
    l.bottom = std::min(k, h - l.top);
    return l;
}

// What is left of `area` once `holes` are cut out of it, as disjoint rects; false when that
// takes more than kMaxPieces.
constexpr int kMaxPieces = 12;
struct Pieces {
    SDL_Rect rect[kMaxPieces];
    int count = 0;
};
bool CutOut(const SDL_Rect& area, const SDL_Rect* holes, int holeCount, Pieces& out) {
    out.count = 1;
    out.rect[0] = area;
    for (int h = 0; h < holeCount; ++h) {
        Pieces next;
        for (int p = 0; p < out.count; ++p) {
            const SDL_Rect& r = out.rect[p];
            SDL_Rect cut;
            if (!SDL_IntersectRect(&r, &holes[h], &cut)) {
                if (next.count == kMaxPieces) return false;
                next.rect[next.count++] = r;
                continue;
            }
            // Above and below the cut across the whole piece, then beside it.
            const SDL_Rect around[4] = {{r.x, r.y, r.w, cut.y - r.y},
                                        {r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h},
                                        {r.x, cut.y, cut.x - r.x, cut.h},
                                        {cut.x + cut.w, cut.y, r.x + r.w - cut.x - cut.w, cut.h}};
            for (const SDL_Rect& a : around) {
                if (a.w <= 0 || a.h <= 0) continue;
                if (next.count == kMaxPieces) return false;
                next.rect[next.count++] = a;
            }
        }
        out = next;
    }
    return true;
}

// Opaque rects are found by the cells of this many pixels a side they reach into.
constexpr int kSolidCell = 128;
// At most this many of the opaque rects over a copy are cut out of it (the largest).
constexpr int kMaxHoles = 6;

// Translucent rounded rects at most this many pixels (a tile's shadow at any board size) are drawn
// from copies. A larger one (a panel) blends about as fast from its fill in software, and its copy
// would hold megabytes.
constexpr int64_t kShapeCopyPixels = 1 << 15;
// Marks the serial of a rounded rect's copy in its key, above every texture serial.
constexpr uint64_t kShape = 1ull << 63;

// Frames a made copy or corner may go unused before it is let go.
constexpr uint64_t kUnusedFrames = 120;

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, Log& log, bool software,
                                                 bool windowKeepsPicture) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = nullptr;
    if (!software) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            log.Warning(std::string("Renderer: no accelerated renderer (") + SDL_GetError() +
                        "); drawing in software");
        }
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        log.Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (TTF_Init() != 0)
        log.Error(std::string("Renderer: cannot start SDL_ttf: ") + TTF_GetError());
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, window, log, windowKeepsPicture));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, Log& log,
                         bool windowKeepsPicture)
    : renderer_(renderer),
      window_(window),
      log_(log),
      text_(std::make_unique<SdlText>(renderer, log)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // The software renderer draws into the window's own surface, which keeps its picture
        // from one frame to the next.
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        keepsPicture_ = software_ || windowKeepsPicture;
        log_.Info(std::string("Renderer: ") + info.name +
                  (keepsPicture_ ? ", drawing what changed" : ""));
    }
    commands_.reserve(4096);
    keys_.reserve(4096);
    lastKeys_.reserve(4096);
}

SdlRenderer::~SdlRenderer() {
    text_.reset();  // its textures and fonts go before the renderer and SDL_ttf
    for (auto& [key, scaled] : scaled_)
        if (scaled.copy) SDL_DestroyTexture(scaled.copy);
    for (auto& [key, layered] : layered_)
        if (layered.copy) SDL_DestroyTexture(layered.copy);
    if (under_) SDL_DestroyTexture(under_);
    for (auto& [key, corner] : corners_) SDL_DestroyTexture(corner.texture);
    for (const Picture& p : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    SDL_DestroyRenderer(renderer_);
    TTF_Quit();
}

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

size_t SdlRenderer::LayeredHash::operator()(const LayeredKey& k) const {
    uint64_t h = k.rgb;
    for (const Layer& l : {k.under, k.over})
        for (int v : {l.x, l.y, l.w, l.h, l.quarter, l.alpha}) h = Mix(h, static_cast<uint32_t>(v));
    return static_cast<size_t>(h);
}

size_t SdlRenderer::ScaledHash::operator()(const ScaledKey& k) const {
    return static_cast<size_t>(
        Mix(Mix(Mix(k.serial, static_cast<uint32_t>(k.w)), static_cast<uint32_t>(k.h)), k.colour));
}

void SdlRenderer::BeginFrame(Color clear) {
    ++frame_;
    text_->NewFrame();
    commands_.clear();
    keys_.clear();
    clear_ = ToSdl(clear);
    clear_.a = 255;
    clipped_ = false;
    flushed_ = false;
}

void SdlRenderer::EndFrame() {
    if (!flushed_) Flush();
    if (!keepsPicture_ || !window_ || drewWhole_) {
        SDL_RenderPresent(renderer_);
    } else if (!present_.empty() && software_) {
        // Only the changed rectangles go to the window; nothing changed, nothing is sent.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, present_.data(), static_cast<int>(present_.size()));
    } else if (!present_.empty()) {
        SDL_RenderPresent(renderer_);  // a canvas that kept its picture shows what was drawn on it
    }
    LetGo();
    Sweep();
}

// Large file pictures drawn only from copies this frame let their full size go.
void SdlRenderer::LetGo() {
    for (uint32_t id : letGo_) {
        Picture& p = pictures_[id - 1];
        if (!p.texture || p.drawnFrame == frame_) continue;
        SDL_DestroyTexture(p.texture);
        p.texture = nullptr;
    }
    letGo_.clear();
}

void SdlRenderer::Record(Command c) {
    c.clipped = clipped_;
    c.clip = clip_;
    DrawKey key;
    if (!KeyOf(c, key)) return;
    commands_.push_back(c);
    keys_.push_back(key);
}

// Everything that decides the command's pixels, and the whole pixels it can touch; false when
// it touches none.
bool SdlRenderer::KeyOf(const Command& c, DrawKey& out) const {
    uint64_t key = Mix(static_cast<uint64_t>(c.kind), Bits(c.color));
    key = Mix(key, Bits(c.color2));
    key = Mix(key, Bits(c.rect.x));
    key = Mix(key, Bits(c.rect.y));
    key = Mix(key, Bits(c.rect.w));
    key = Mix(key, Bits(c.rect.h));
    key = Mix(key, Bits(c.radius));
    key = Mix(key, Bits(c.rotation));
    key = Mix(key, c.serial);
    key = Mix(key, c.hasSource ? Bits(c.source) : 1);
    key = Mix(key, c.clipped ? Bits(c.clip) : 2);
    PixelRect bounds = Cover(c.rect);
    if (c.rotation != 0) {
        // A turned rect stays inside the circle through its corners.
        const float reach = std::hypot(c.rect.w, c.rect.h) / 2;
        const SDL_FRect around{c.rect.x + c.rect.w / 2 - reach, c.rect.y + c.rect.h / 2 - reach,
                               2 * reach, 2 * reach};
        bounds = Cover(around);
    }
    if (c.clipped) bounds = bounds.Intersect({c.clip.x, c.clip.y, c.clip.w, c.clip.h});
    out = {key, bounds};
    return !bounds.Empty();
}

void SdlRenderer::FillRect(Rect r, Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    Command command;
    command.kind = Command::Kind::Fill;
    command.color = ToSdl(c);
    command.rect = {r.x, r.y, r.w, r.h};
    Record(command);
}

void SdlRenderer::FillRoundedRect(Rect r, float radius, Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    if (radius < 0.5f) {
        FillRect(r, c);
        return;
    }
    Command command;
    command.kind = Command::Kind::Rounded;
    command.color = ToSdl(c);
    command.rect = {r.x, r.y, r.w, r.h};
    command.radius = radius;
    // Held still, a translucent rect is drawn from its copy; any other from fills and a copy of
    // its corners in its colour, which blends without modulating (and leaves the corner
    // picture's state alone, which SDL would otherwise map again at a small cost each time).
    const SDL_Rect pixels = RoundedPixels(command.rect);
    const float fitted =
        std::min({radius, static_cast<float>(pixels.w) / 2, static_cast<float>(pixels.h) / 2});
    const int quarter = static_cast<int>(std::lround(fitted * 4));
    if (pixels.w > 0 && pixels.h > 0 && fitted >= 0.5f) {
        command.whole = command.color.a < 255 && int64_t{pixels.w} * pixels.h <= kShapeCopyPixels;
        if (command.whole && LayOver(command, pixels, quarter)) return;
        const int side = CornerSide(quarter);
        const Scaled* copy = command.whole ? ShapeCopy(pixels.w, pixels.h, quarter, command.color)
                                           : ShapeCopy(side, side, quarter, command.color);
        if (copy && copy->copy) {
            command.texture = copy->copy;
            command.serial = copy->serial;
        }
    }
    Record(command);
}

// Translucent rounded rects of one colour recorded one after another (a board's soft shadows,
// then its sharp ones, tile by tile in the same order) blend to the same pixels in any order: a
// blend towards one colour commutes with another towards it. So each layer of the run that lies
// mostly over an earlier one (a tile's sharp shadow over its soft one, taken in turn) is drawn
// with it from one copy of both, once that copy has held for two frames: one pass instead of two.
bool SdlRenderer::LayOver(const Command& over, const SDL_Rect& pixels, int quarter) {
    const auto inRun = [&](const Command& c) {
        return c.kind == Command::Kind::Rounded && c.whole && c.clipped == clipped_ &&
               (!clipped_ || Bits(c.clip) == Bits(clip_)) && c.color.r == over.color.r &&
               c.color.g == over.color.g && c.color.b == over.color.b;
    };
    if (commands_.empty() || !inRun(commands_.back())) {
        runNext_ = commands_.size();  // `over` starts a run
        return false;
    }
    if (runNext_ >= commands_.size()) return false;
    Command& under = commands_[runNext_];
    if (under.layered || !inRun(under)) return false;
    // Only layers mostly over each other: one copy of rects apart would blend the space between.
    const SDL_Rect below = RoundedPixels(under.rect);
    SDL_Rect both, common;
    if (!SDL_IntersectRect(&below, &pixels, &common)) return false;
    const int64_t shared = 2 * int64_t{common.w} * common.h;
    if (shared < int64_t{pixels.w} * pixels.h || shared < int64_t{below.w} * below.h) return false;
    SDL_UnionRect(&below, &pixels, &both);
    if (int64_t{both.w} * both.h > kShapeCopyPixels) return false;
    ++runNext_;
    const int belowQuarter = static_cast<int>(std::lround(
        std::min({under.radius, static_cast<float>(below.w) / 2, static_cast<float>(below.h) / 2}) *
        4));
    const LayeredKey key{
        {below.x - both.x, below.y - both.y, below.w, below.h, belowQuarter, under.color.a},
        {pixels.x - both.x, pixels.y - both.y, pixels.w, pixels.h, quarter, over.color.a},
        Rgba(over.color) & 0xFFFFFF};
    const Scaled* copy = LayeredCopy(key, both.w, both.h);
    if (!copy || !copy->copy) return false;
    Command layered = under;
    layered.layered = true;
    layered.rect = {static_cast<float>(both.x), static_cast<float>(both.y),
                    static_cast<float>(both.w), static_cast<float>(both.h)};
    layered.texture = copy->copy;
    layered.serial = copy->serial;
    DrawKey k;
    KeyOf(layered, k);
    under = layered;
    keys_[static_cast<size_t>(&under - commands_.data())] = k;
    return true;
}

void SdlRenderer::FillGradient(Rect r, Color top, Color bottom) {
    if (r.w <= 0 || r.h <= 0) return;
    Command command;
    command.kind = Command::Kind::Gradient;
    command.color = ToSdl(top);
    command.color2 = ToSdl(bottom);
    command.rect = {r.x, r.y, r.w, r.h};
    Record(command);
}

void SdlRenderer::DrawTexture(TextureId texture, Rect dest, Color tint, float rotationDegrees,
                              std::optional<Rect> source) {
    Picture* picture = Find(texture);
    if (!picture || dest.w <= 0 || dest.h <= 0) return;
    const int w = static_cast<int>(std::lround(dest.w)), h = static_cast<int>(std::lround(dest.h));
    const SDL_Color colour = ToSdl(tint);
    const bool scaled = !source && rotationDegrees == 0 && (w != picture->w || h != picture->h);
    if (!source && rotationDegrees == 0) {
        // A copy needs no source, which may have been let go.
        auto it = scaled_.find(ScaledKey{texture.id, w, h, Rgba(colour)});
        if (it != scaled_.end() && it->second.copy) {
            Held(it->second);
            RecordCopy(it->second, dest);
            return;
        }
    }
    SDL_Texture* t = Source(*picture);
    if (!t) return;
    SDL_Rect src;
    if (source) {
        src = {static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
               static_cast<int>(std::lround(source->w)), static_cast<int>(std::lround(source->h))};
    }
    RecordTexture(t, texture.id, picture->opaque, dest, colour, rotationDegrees,
                  source ? &src : nullptr);
    if (!commands_.empty() && commands_.back().texture == t) picture->drawnFrame = frame_;
    if (scaled && !picture->file.empty() && int64_t{picture->w} * picture->h >= kLetGoPixels &&
        int64_t{w} * h < int64_t{picture->w} * picture->h)
        letGo_.push_back(texture.id);
}

void SdlRenderer::RecordTexture(SDL_Texture* texture, uint64_t serial, bool opaque, Rect dest,
                                SDL_Color tint, float rotation, const SDL_Rect* source) {
    Command c;
    c.kind = Command::Kind::Texture;
    c.texture = texture;
    c.serial = serial;
    c.opaque = opaque;
    c.color = tint;
    c.rect = {dest.x, dest.y, dest.w, dest.h};
    c.rotation = rotation;
    if (source) {
        c.hasSource = true;
        c.source = *source;
    } else if (rotation == 0) {
        // Drawn at another whole size than its own, or tinted: from a copy once it holds.
        const int w = static_cast<int>(std::lround(dest.w));
        const int h = static_cast<int>(std::lround(dest.h));
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (w == tw && h == th && Rgba(tint) == kNoTint) {
            c.rect.w = static_cast<float>(w);
            c.rect.h = static_cast<float>(h);
        } else if (w > 0 && h > 0) {
            if (Scaled* copy = ScaledCopy(texture, serial, opaque, w, h, tint);
                copy && copy->copy) {
                RecordCopy(*copy, dest);
                return;
            }
        }
    }
    Record(c);
}

void SdlRenderer::RecordCopy(Scaled& copy, Rect dest) {
    Command c;
    c.kind = Command::Kind::Texture;
    c.texture = copy.copy;
    c.serial = copy.serial;  // a copy named by its own serial
    c.opaque = copy.opaque;
    c.color = {255, 255, 255, 255};
    int w = 0, h = 0;
    SDL_QueryTexture(copy.copy, nullptr, nullptr, &w, &h);
    c.rect = {dest.x, dest.y, static_cast<float>(w), static_cast<float>(h)};
    Record(c);
}

bool SdlRenderer::Held(Scaled& copy) {
    const bool held = copy.lastFrame != 0 && copy.lastFrame + 1 >= frame_;
    copy.lastFrame = frame_;
    return held;
}

SdlRenderer::Scaled* SdlRenderer::ScaledCopy(SDL_Texture* texture, uint64_t serial, bool opaque,
                                             int w, int h, SDL_Color tint) {
    // Larger than any window: a passing animation. A GPU scales and tints as it draws, so there a
    // copy would only add a switch of render target (in a page, a round trip to the browser's
    // GPU process) and the memory it holds.
    if (w > 4096 || h > 4096 || !software_) return nullptr;
    Scaled& s = scaled_[ScaledKey{serial, w, h, Rgba(tint)}];
    if (!Held(s) || s.copy) return &s;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return &s;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    // Copied as it is, alpha and all: blending onto the empty copy would darken its edges.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    s.copy = copy;
    s.serial = nextSerial_++;
    s.opaque = opaque && tint.a == 255;
    return &s;
}

const SdlRenderer::Scaled* SdlRenderer::HoldShapePixels(Scaled& s, int w, int h) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return &s;
    SDL_UpdateTexture(t, nullptr, shapePixels_.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    s.copy = t;
    s.serial = nextSerial_++;
    return &s;
}

const SdlRenderer::Scaled* SdlRenderer::ShapeCopy(int w, int h, int quarter, SDL_Color c) {
    Scaled& s = scaled_[ScaledKey{kShape | static_cast<uint64_t>(quarter), w, h, Rgba(c)}];
    if (!Held(s) || s.copy) return &s;
    RoundedRect(w, h, static_cast<float>(quarter) / 4, c, shapePixels_);
    return HoldShapePixels(s, w, h);
}

const SdlRenderer::Scaled* SdlRenderer::LayeredCopy(const LayeredKey& key, int w, int h) {
    Scaled& s = layered_[key];
    if (!Held(s) || s.copy) return &s;
    shapePixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each layer's alpha as its own copy would hold it, then the second over the first.
            uint32_t alpha = 0;
            for (const Layer& l : {key.under, key.over}) {
                if (x < l.x || y < l.y || x >= l.x + l.w || y >= l.y + l.h) continue;
                const float coverage =
                    Coverage(x - l.x, y - l.y, l.w, l.h, static_cast<float>(l.quarter) / 4);
                const auto a =
                    static_cast<uint32_t>(std::lround(coverage * static_cast<float>(l.alpha)));
                alpha = alpha + (a * (255 - alpha) + 127) / 255;
            }
            shapePixels_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                key.rgb | alpha << 24;
        }
    return HoldShapePixels(s, w, h);
}

const SdlRenderer::Corner* SdlRenderer::CornerFor(float radius) {
    const int quarter = static_cast<int>(std::lround(radius * 4));
    Corner& corner = corners_[quarter];
    corner.lastFrame = frame_;
    if (corner.texture) return &corner;
    const int size = CornerSide(quarter);
    std::vector<uint32_t> pixels;
    RoundedRect(size, size, static_cast<float>(quarter) / 4, {255, 255, 255, 255}, pixels);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, size, size);
    if (!t) {
        corners_.erase(quarter);
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), size * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    corner.texture = t;
    corner.size = size;
    return &corner;
}

void SdlRenderer::Flush() {
    flushed_ = true;
    solidsFound_ = false;
    pieces_.clear();
    const Vec2 size = OutputSize();
    const PixelRect screen{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    present_.clear();
    drewWhole_ = drawWhole_ || !keepsPicture_ || size != lastSize_ || clear_.r != lastClear_.r ||
                 clear_.g != lastClear_.g || clear_.b != lastClear_.b;
    drawWhole_ = false;
    lastSize_ = size;
    lastClear_ = clear_;
    // Under a dimming backdrop (a popup's), what it dims mostly holds still while the backdrop
    // fades: that picture is kept, drawn by its own changes, and copied instead of drawn again.
    const size_t backdrop = Backdrop(screen);
    const std::vector<PixelRect>* rects =
        drewWhole_ ? nullptr : &dirty_.Compare(lastKeys_, keys_, screen);
    const bool all = drewWhole_ || (rects->size() == 1 && rects->front() == screen);
    const bool under = backdrop && DrawUnder(backdrop, screen, all);
    if (!under) underKeys_.clear();
    coverEnd_ = under ? backdrop : commands_.size();
    const size_t first = under ? backdrop : 0;
    if (drewWhole_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
        SDL_RenderClear(renderer_);
        if (under) SDL_RenderCopy(renderer_, under_, nullptr, nullptr);
        for (size_t i = first; i < commands_.size(); ++i) Execute(i, nullptr);
        lastPixels_ = screen.Area();
    } else {
        lastPixels_ = 0;
        for (const PixelRect& r : *rects) {
            const SDL_Rect area{r.x, r.y, r.w, r.h};
            SDL_RenderSetClipRect(renderer_, &area);
            if (under) {
                SDL_RenderCopy(renderer_, under_, &area, &area);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
                SDL_RenderFillRect(renderer_, &area);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            }
            for (size_t i = first; i < commands_.size(); ++i)
                if (keys_[i].bounds.Overlaps(r)) Execute(i, &area);
            lastPixels_ += r.Area();
            present_.push_back(area);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    std::swap(keys_, lastKeys_);
}

// The first call that fills the whole screen translucently (a popup's dimming backdrop), if it
// has calls under it; 0 when there is none. Software only: a GPU redraws the level as cheaply.
size_t SdlRenderer::Backdrop(const PixelRect& screen) const {
    if (!software_) return 0;
    for (size_t i = 1; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Command::Kind::Fill && !c.clipped && c.color.a < 255 &&
            Cover(c.rect).Intersect(screen) == screen && c.rect.x <= 0 && c.rect.y <= 0 &&
            c.rect.x + c.rect.w >= static_cast<float>(screen.w) &&
            c.rect.y + c.rect.h >= static_cast<float>(screen.h))
            return i;
    }
    return 0;
}

// Brings the kept picture under the backdrop up to this frame: where the calls under it changed,
// or whole from a frame that draws everything; false when none is kept.
bool SdlRenderer::DrawUnder(size_t backdrop, const PixelRect& screen, bool all) {
    underNow_.assign(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(backdrop));
    int tw = 0, th = 0;
    if (under_) SDL_QueryTexture(under_, nullptr, nullptr, &tw, &th);
    if (under_ && (tw != screen.w || th != screen.h || clear_.r != underClear_.r ||
                   clear_.g != underClear_.g || clear_.b != underClear_.b))
        underKeys_.clear();
    if (underKeys_.empty()) {
        if (!all) return false;
        if (under_ && (tw != screen.w || th != screen.h)) {
            SDL_DestroyTexture(under_);
            under_ = nullptr;
        }
        if (!under_) {
            // In the window's own format, so copying it back is a plain copy.
            const Uint32 format = window_ ? SDL_GetWindowPixelFormat(window_)
                                          : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
            under_ =
                SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, screen.w, screen.h);
            if (!under_) return false;
            SDL_SetTextureBlendMode(under_, SDL_BLENDMODE_NONE);
        }
        underRects_.assign(1, screen);
    } else {
        underRects_ = underDirty_.Compare(underKeys_, underNow_, screen);
    }
    SDL_SetRenderTarget(renderer_, under_);
    coverEnd_ = backdrop;
    for (const PixelRect& r : underRects_) {
        const SDL_Rect area{r.x, r.y, r.w, r.h};
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < backdrop; ++i)
            if (keys_[i].bounds.Overlaps(r)) Execute(i, &area);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    std::swap(underKeys_, underNow_);
    underClear_ = clear_;
    underFrame_ = frame_;
    return true;
}

void SdlRenderer::Execute(size_t index, const SDL_Rect* area) {
    const Command& c = commands_[index];
    SDL_Rect clip{};
    if (c.clipped && area) {
        if (!SDL_IntersectRect(&c.clip, area, &clip)) return;
    } else if (c.clipped) {
        clip = c.clip;
    } else if (area) {
        clip = *area;
    }
    SDL_RenderSetClipRect(renderer_, c.clipped || area ? &clip : nullptr);
    switch (c.kind) {
        case Command::Kind::Fill:
            SetFillColor(c.color);
            SDL_RenderFillRectF(renderer_, &c.rect);
            break;
        case Command::Kind::Rounded:
            DrawRounded(index);
            break;
        case Command::Kind::Gradient: {
            if (software_) {
                FillGradientRows(c, c.clipped || area ? &clip : nullptr);
                break;
            }
            const SDL_FRect& r = c.rect;
            const SDL_Vertex vertices[4] = {
                Vertex(r.x, r.y, c.color), Vertex(r.x + r.w, r.y, c.color),
                Vertex(r.x + r.w, r.y + r.h, c.color2), Vertex(r.x, r.y + r.h, c.color2)};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
            break;
        }
        case Command::Kind::Texture:
            // Blending an opaque picture would give the same pixels, several times slower.
            SDL_SetTextureBlendMode(c.texture, c.opaque && c.color.a == 255 && c.rotation == 0
                                                   ? SDL_BLENDMODE_NONE
                                                   : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.rotation != 0)
                SDL_RenderCopyExF(renderer_, c.texture, c.hasSource ? &c.source : nullptr, &c.rect,
                                  c.rotation, nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopyF(renderer_, c.texture, c.hasSource ? &c.source : nullptr, &c.rect);
            break;
    }
}

// In software, a vertical gradient is one fill a run of rows of one colour: SDL's software
// triangles blend through a surface made and freed at every call (in every frame that redraws
// part of the banner), and opaque rows are copied, not blended. Rows are the pixels whose centres
// lie inside the rect, as the triangles take them.
void SdlRenderer::FillGradientRows(const Command& c, const SDL_Rect* clip) {
    const SDL_FRect& r = c.rect;
    const int x0 = static_cast<int>(std::ceil(r.x - 0.5f));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w - 0.5f));
    int y0 = static_cast<int>(std::ceil(r.y - 0.5f));
    int y1 = static_cast<int>(std::ceil(r.y + r.h - 0.5f));
    if (clip) {
        y0 = std::max(y0, clip->y);
        y1 = std::min(y1, clip->y + clip->h);
    }
    const auto at = [&](int y) {
        const float t = std::clamp((static_cast<float>(y) + 0.5f - r.y) / r.h, 0.0f, 1.0f);
        const auto mix = [t](Uint8 a, Uint8 b) {
            return static_cast<Uint8>(std::lround(a + (static_cast<float>(b) - a) * t));
        };
        return SDL_Color{mix(c.color.r, c.color2.r), mix(c.color.g, c.color2.g),
                         mix(c.color.b, c.color2.b), mix(c.color.a, c.color2.a)};
    };
    for (int y = y0; y < y1;) {
        const SDL_Color colour = at(y);
        int end = y + 1;
        while (end < y1 && Bits(at(end)) == Bits(colour)) ++end;
        SetFillColor(colour);
        const SDL_Rect rows{x0, y, x1 - x0, end - y};
        SDL_RenderFillRect(renderer_, &rows);
        y = end;
    }
}

// An opaque fill is copied rather than blended: the same pixels, several times faster in the
// software renderer.
void SdlRenderer::SetFillColor(SDL_Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

// In whole pixels: the four corners from the rounded square of the radius, the rest as rects.
void SdlRenderer::DrawRounded(size_t index) {
    const Command& c = commands_[index];
    const RoundedLayout l = Layout(c.rect, c.radius);
    const int x0 = l.pixels.x, y0 = l.pixels.y, w = l.pixels.w, h = l.pixels.h;
    const int x1 = x0 + w, y1 = y0 + h;
    if (w <= 0 || h <= 0) return;
    if (c.whole && c.texture) {
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        DrawUncovered(index, l.pixels);
        return;
    }
    const float radius = std::min({c.radius, static_cast<float>(w) / 2, static_cast<float>(h) / 2});
    const Corner* corner = radius >= 0.5f && !c.texture ? CornerFor(radius) : nullptr;
    SetFillColor(c.color);
    if (!corner && !c.texture) {
        SDL_RenderFillRect(renderer_, &l.pixels);
        return;
    }
    const int s = l.side, left = l.left, right = l.right, top = l.top, bottom = l.bottom;
    const SDL_Rect fills[3] = {l.Column(),
                               {x0, y0 + top, left, h - top - bottom},
                               {x1 - right, y0 + top, right, h - top - bottom}};
    for (const SDL_Rect& f : fills)
        if (f.w > 0 && f.h > 0) SDL_RenderFillRect(renderer_, &f);
    // The white corners take the colour by modulating; a copy has it already.
    SDL_Texture* t = corner ? corner->texture : c.texture;
    const SDL_Color mod = corner ? c.color : SDL_Color{255, 255, 255, 255};
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    const SDL_Rect pieces[4][2] = {
        {{0, 0, left, top}, {x0, y0, left, top}},
        {{s - right, 0, right, top}, {x1 - right, y0, right, top}},
        {{0, s - bottom, left, bottom}, {x0, y1 - bottom, left, bottom}},
        {{s - right, s - bottom, right, bottom}, {x1 - right, y1 - bottom, right, bottom}}};
    for (const auto& [source, dest] : pieces)
        if (dest.w > 0 && dest.h > 0) SDL_RenderCopy(renderer_, t, &source, &dest);
}

// A translucent copy at `dest` (its own size), without what the opaque rounded rects drawn after
// it fill (a tile's own edge and face, those of tiles above): they paint over whatever lies
// under them, so leaving those pixels out changes nothing, and most of a tile's shadow lies under
// its face. Software only: a GPU draws the whole copy as cheaply, and the pieces' whole pixels
// would shift a copy the GPU places in fractions.
void SdlRenderer::DrawUncovered(size_t index, const SDL_Rect& dest) {
    Command& c = commands_[index];
    if (software_ && c.pieceCount == kPiecesUnknown) FindPieces(index, dest);
    if (!software_ || c.pieceCount == kPiecesUnknown) {
        SDL_RenderCopy(renderer_, c.texture, nullptr, &dest);
        return;
    }
    for (int p = 0; p < c.pieceCount; ++p) {
        const SDL_Rect& piece = pieces_[c.firstPiece + static_cast<size_t>(p)];
        const SDL_Rect source{piece.x - dest.x, piece.y - dest.y, piece.w, piece.h};
        SDL_RenderCopy(renderer_, c.texture, &source, &piece);
    }
}

// The opaque crosses of the frame's opaque rounded rects, and a grid of the cells they reach.
void SdlRenderer::FindSolids() {
    solidsFound_ = true;
    solids_.clear();
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& o = commands_[i];
        if (o.kind != Command::Kind::Rounded || o.color.a != 255) continue;
        const RoundedLayout l = Layout(o.rect, o.radius);
        for (SDL_Rect solid : {l.Column(), l.Band()}) {
            if (o.clipped && !SDL_IntersectRect(&solid, &o.clip, &solid)) continue;
            if (solid.w > 0 && solid.h > 0) solids_.push_back({solid, i, 0});
        }
    }
    const Vec2 size = OutputSize();
    gridColumns_ = std::max(1, (static_cast<int>(size.x) + kSolidCell - 1) / kSolidCell);
    gridRows_ = std::max(1, (static_cast<int>(size.y) + kSolidCell - 1) / kSolidCell);
    cellStart_.assign(static_cast<size_t>(gridColumns_ * gridRows_) + 1, 0);
    for (const Solid& s : solids_)
        ForCells(s.rect, [this](size_t cell) { ++cellStart_[cell + 1]; });
    for (size_t cell = 1; cell < cellStart_.size(); ++cell)
        cellStart_[cell] += cellStart_[cell - 1];
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    cellSolids_.resize(cellStart_.back());
    for (uint32_t k = 0; k < solids_.size(); ++k)
        ForCells(solids_[k].rect, [&](size_t cell) { cellSolids_[cellFill_[cell]++] = k; });
}

template <class Each>
void SdlRenderer::ForCells(const SDL_Rect& r, Each each) const {
    const int c0 = std::clamp(r.x / kSolidCell, 0, gridColumns_ - 1);
    const int c1 = std::clamp((r.x + r.w - 1) / kSolidCell, 0, gridColumns_ - 1);
    const int r0 = std::clamp(r.y / kSolidCell, 0, gridRows_ - 1);
    const int r1 = std::clamp((r.y + r.h - 1) / kSolidCell, 0, gridRows_ - 1);
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) each(static_cast<size_t>(row * gridColumns_ + col));
}

void SdlRenderer::FindPieces(size_t index, const SDL_Rect& dest) {
    if (!solidsFound_) FindSolids();
    Command& c = commands_[index];
    // The largest opaque rects drawn after the copy over it.
    SDL_Rect holes[kMaxHoles];
    int64_t areas[kMaxHoles];
    int holeCount = 0;
    ++search_;
    ForCells(dest, [&](size_t cell) {
        for (uint32_t at = cellStart_[cell]; at < cellStart_[cell + 1]; ++at) {
            Solid& s = solids_[cellSolids_[at]];
            SDL_Rect over;
            if (s.search == search_ || s.command <= index ||
                (index < coverEnd_ && s.command >= coverEnd_) ||
                !SDL_IntersectRect(&s.rect, &dest, &over))
                continue;
            s.search = search_;
            const int64_t area = int64_t{over.w} * over.h;
            int slot = holeCount < kMaxHoles ? holeCount++ : -1;
            if (slot < 0) {
                slot = static_cast<int>(std::min_element(areas, areas + kMaxHoles) - areas);
                if (areas[slot] >= area) continue;
            }
            holes[slot] = over;
            areas[slot] = area;
        }
    });
    Pieces cut;
    if (holeCount == 0 || !CutOut(dest, holes, holeCount, cut)) return;
    c.firstPiece = static_cast<uint32_t>(pieces_.size());
    c.pieceCount = static_cast<int16_t>(cut.count);
    pieces_.insert(pieces_.end(), cut.rect, cut.rect + cut.count);
}

// Copies and corners unused for a while go; a frame that wants one again makes it anew.
void SdlRenderer::Sweep() {
    if (frame_ % 60 != 0) return;
    if (under_ && underFrame_ + kUnusedFrames < frame_) {
        SDL_DestroyTexture(under_);
        under_ = nullptr;
        underKeys_.clear();
    }
    const auto sweep = [this](auto& copies, auto texture) {
        for (auto it = copies.begin(); it != copies.end();) {
            if (it->second.lastFrame + kUnusedFrames < frame_) {
                if (SDL_Texture* t = texture(it->second)) SDL_DestroyTexture(t);
                it = copies.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(scaled_, [](const Scaled& s) { return s.copy; });
    sweep(layered_, [](const Scaled& s) { return s.copy; });
    sweep(corners_, [](const Corner& c) { return c.texture; });
}

void SdlRenderer::DrawText(std::string_view utf8, Rect box, const TextStyle& style) {
    const SDL_Color color = ToSdl(style.color);
    const int size = static_cast<int>(std::lround(style.size));
    TextTexture line = text_->Line(utf8, size, style.bold, color);
    if (!line.texture) return;
    // Too wide: set again at the size that fits (sharper than scaling), then scale what is left.
    if (box.w > 0 && static_cast<float>(line.width) > box.w) {
        const int fitted =
            static_cast<int>(static_cast<float>(size) * box.w / static_cast<float>(line.width));
        if (fitted >= 1 && fitted < size) {
            const TextTexture smaller = text_->Line(utf8, fitted, style.bold, color);
            if (smaller.texture) line = smaller;
        }
    }
    float scale = 1;
    if (box.w > 0 && static_cast<float>(line.width) > box.w)
        scale = box.w / static_cast<float>(line.width);
    const float w = static_cast<float>(line.width) * scale,
                h = static_cast<float>(line.height) * scale;
    float x = box.x, y = box.y;
    if (style.hAlign == HAlign::Center) x += (box.w - w) / 2;
    if (style.hAlign == HAlign::Right) x += box.w - w;
    if (style.vAlign == VAlign::Middle) y += (box.h - h) / 2;
    if (style.vAlign == VAlign::Bottom) y += box.h - h;
    if (scale == 1) {  // whole pixels keep unscaled text crisp
        x = std::round(x);
        y = std::round(y);
    }
    RecordTexture(line.texture, line.serial, false, {x, y, w, h}, {255, 255, 255, color.a}, 0,
                  nullptr);
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style) {
    const TextTexture line = text_->Line(utf8, static_cast<int>(std::lround(style.size)),
                                         style.bold, ToSdl(style.color));
    return {static_cast<float>(line.width), static_cast<float>(line.height)};
}

TextureId SdlRenderer::LoadTexture(const std::filesystem::path& png) {
    std::string error;
    SDL_Surface* surface = ReadPng(png, error);
    if (!surface) {
        log_.Warning("Renderer: cannot load texture " + png.string() + ": " + error);
        return {};
    }
    return AddSurface(surface, png.string(), png.string());
}

TextureId SdlRenderer::CreateTexture(int width, int height, const uint32_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log_.Error(std::string("Renderer: cannot make a surface: ") + SDL_GetError());
        return {};
    }
    const auto* in = reinterpret_cast<const uint8_t*>(rgba);
    for (int row = 0; row < height; ++row) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                    in + static_cast<size_t>(row) * static_cast<size_t>(width) * 4,
                    static_cast<size_t>(width) * 4);
    }
    return AddSurface(surface, "pixels");
}

TextureId SdlRenderer::RenderEmoji(std::string_view utf8) {
    const std::string key(utf8);
    if (auto it = emoji_.find(key); it != emoji_.end()) return it->second;
    TextureId id;
    if (SDL_Surface* surface = text_->Emoji(utf8)) id = AddSurface(surface, "emoji " + key);
    emoji_[key] = id;
    return id;
}

Vec2 SdlRenderer::TextureSize(TextureId texture) const {
    const Picture* p = Find(texture);
    return p ? Vec2{static_cast<float>(p->w), static_cast<float>(p->h)} : Vec2{};
}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
    clipped_ = clip.has_value();
    if (!clip) return;
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->w));
    const int bottom = static_cast<int>(std::ceil(clip->y + clip->h));
    // A clip with no area hides everything: what is drawn inside it is dropped when recorded.
    clip_ = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& png) {
    if (!flushed_) Flush();
    const Vec2 size = OutputSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    std::string error;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) error = SDL_GetError();
    if (ok) {
        // The window's alpha means nothing; the picture is opaque.
        auto* pixels = static_cast<uint32_t*>(shot->pixels);
        for (int i = 0; i < h * shot->pitch / 4; ++i) pixels[i] |= 0xFF000000u;
        std::error_code ec;
        if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
        ok = WritePng(shot, png, error);
    }
    if (!ok) log_.Error("Renderer: cannot save screenshot " + png.string() + ": " + error);
    SDL_FreeSurface(shot);
    return ok;
}

TextureId SdlRenderer::AddSurface(SDL_Surface* surface, const std::string& what, std::string file) {
    const int w = surface->w, h = surface->h;
    const bool opaque = Opaque(surface);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!t) {
        log_.Error("Renderer: cannot make a texture of " + what + ": " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pictures_.push_back({t, w, h, opaque, std::move(file)});
    return {static_cast<uint32_t>(pictures_.size())};
}

SdlRenderer::Picture* SdlRenderer::Find(TextureId texture) {
    if (!texture || texture.id > pictures_.size()) return nullptr;
    return &pictures_[texture.id - 1];
}

const SdlRenderer::Picture* SdlRenderer::Find(TextureId texture) const {
    if (!texture || texture.id > pictures_.size()) return nullptr;
    return &pictures_[texture.id - 1];
}

SDL_Texture* SdlRenderer::Source(Picture& picture) {
    if (picture.texture || picture.file.empty()) return picture.texture;
    std::string error;
    SDL_Surface* surface = ReadPng(picture.file, error);
    if (!surface) {
        log_.Warning("Renderer: cannot load texture " + picture.file + " again: " + error);
        picture.file.clear();  // tried once
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    picture.texture = t;
    return t;
}

}  // namespace engine
