#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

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

// Corner segments so that a chord strays at most about 0.2 pixels from the true arc.
int ArcSegments(float radius) {
    const float step = 2 * std::sqrt(2 * 0.2f / std::max(radius, 0.2f));
    return std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> / 2 / step)), 2, 64);
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, Log& log, bool software) {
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
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        log.Error(std::string("Renderer: cannot start PNG loading: ") + IMG_GetError());
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, log));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log& log)
    : renderer_(renderer), log_(log), text_(std::make_unique<SdlText>(renderer, log)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        log_.Info(std::string("Renderer: ") + info.name);
    }
}

SdlRenderer::~SdlRenderer() {
    text_.reset();  // its textures and fonts go before the renderer and SDL_ttf
    for (SDL_Texture* t : textures_) {
        if (t) SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer_);
    IMG_Quit();
    TTF_Quit();
}

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::BeginFrame(Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::FillRect(Rect r, Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    const SDL_Color k = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    const SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &f);
}

// A fan from the centre to the outline inset by half a pixel, then a one-pixel ring out to the
// outline outset by half a pixel whose alpha falls to zero: antialiased at any size and radius
// without a texture, and the same on every SDL backend.
void SdlRenderer::FillRoundedRect(Rect r, float radius, Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    if (radius < 0.5f) {
        FillRect(r, c);
        return;
    }
    const SDL_Color solid = ToSdl(c);
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    const int segments = ArcSegments(radius);
    const float corners[4][2] = {{r.x + r.w - radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + radius}};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<size_t>(4 * (segments + 1) * 2 + 1));
    const Vec2 centre = r.Center();
    vertices.push_back(Vertex(centre.x, centre.y, solid));
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segments; ++i) {
            const float angle = std::numbers::pi_v<float> / 2 *
                                (static_cast<float>(corner) - 1 +
                                 static_cast<float>(i) / static_cast<float>(segments));
            const float nx = std::cos(angle), ny = std::sin(angle);
            const float cx = corners[corner][0], cy = corners[corner][1];
            vertices.push_back(Vertex(cx + nx * (radius - 0.5f), cy + ny * (radius - 0.5f), solid));
            vertices.push_back(Vertex(cx + nx * (radius + 0.5f), cy + ny * (radius + 0.5f), clear));
        }
    }
    const int ring = static_cast<int>(vertices.size() - 1) / 2;
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(ring) * 9);
    for (int i = 0; i < ring; ++i) {
        const int inner = 1 + 2 * i, outer = inner + 1;
        const int nextInner = 1 + 2 * ((i + 1) % ring), nextOuter = nextInner + 1;
        indices.insert(indices.end(),
                       {0, inner, nextInner, inner, outer, nextOuter, inner, nextOuter, nextInner});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::FillGradient(Rect r, Color top, Color bottom) {
    if (r.w <= 0 || r.h <= 0) return;
    const SDL_Color t = ToSdl(top), b = ToSdl(bottom);
    const SDL_Vertex vertices[4] = {Vertex(r.x, r.y, t), Vertex(r.x + r.w, r.y, t),
                                    Vertex(r.x + r.w, r.y + r.h, b), Vertex(r.x, r.y + r.h, b)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void SdlRenderer::DrawTexture(TextureId texture, Rect dest, Color tint, float rotationDegrees,
                              std::optional<Rect> source) {
    SDL_Texture* t = Find(texture);
    if (!t || dest.w <= 0 || dest.h <= 0) return;
    const SDL_Color k = ToSdl(tint);
    SDL_SetTextureColorMod(t, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(t, k.a);
    SDL_Rect src;
    if (source) {
        src = {static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
               static_cast<int>(std::lround(source->w)), static_cast<int>(std::lround(source->h))};
    }
    const SDL_FRect d{dest.x, dest.y, dest.w, dest.h};
    SDL_RenderCopyExF(renderer_, t, source ? &src : nullptr, &d, rotationDegrees, nullptr,
                      SDL_FLIP_NONE);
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
    SDL_SetTextureAlphaMod(line.texture, color.a);
    const SDL_FRect d{x, y, w, h};
    SDL_RenderCopyF(renderer_, line.texture, nullptr, &d);
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style) {
    const TextTexture line = text_->Line(utf8, static_cast<int>(std::lround(style.size)),
                                         style.bold, ToSdl(style.color));
    return {static_cast<float>(line.width), static_cast<float>(line.height)};
}

TextureId SdlRenderer::LoadTexture(const std::filesystem::path& png) {
    SDL_Surface* surface = IMG_Load(png.c_str());
    if (!surface) {
        log_.Warning("Renderer: cannot load texture " + png.string() + ": " + IMG_GetError());
        return {};
    }
    return AddSurface(surface, png.string());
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
    SDL_Texture* t = Find(texture);
    int w = 0, h = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->w));
    const int bottom = static_cast<int>(std::ceil(clip->y + clip->h));
    // SDL takes an empty rectangle as "no clip"; a clip with no area must hide everything.
    const SDL_Rect r{left, top, std::max(1, right - left), std::max(1, bottom - top)};
    const SDL_Rect offscreen{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, right > left && bottom > top ? &r : &offscreen);
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& png) {
    const Vec2 size = OutputSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    // Read the whole output even while a clip is set.
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    if (ok) {
        // The window's alpha means nothing; the picture is opaque.
        auto* pixels = static_cast<uint32_t*>(shot->pixels);
        for (int i = 0; i < h * shot->pitch / 4; ++i) pixels[i] |= 0xFF000000u;
        std::error_code ec;
        if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
        ok = IMG_SavePNG(shot, png.c_str()) == 0;
    }
    if (!ok) log_.Error("Renderer: cannot save screenshot " + png.string() + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

TextureId SdlRenderer::AddSurface(SDL_Surface* surface, const std::string& what) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!t) {
        log_.Error("Renderer: cannot make a texture of " + what + ": " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_.push_back(t);
    return {static_cast<uint32_t>(textures_.size())};
}

SDL_Texture* SdlRenderer::Find(TextureId texture) const {
    if (!texture || texture.id > textures_.size()) return nullptr;
    return textures_[texture.id - 1];
}

}  // namespace engine
