#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint32_t Pack(Color c) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    // Bytes R, G, B, A in memory order on a little-endian machine.
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// Coverage of the band from `from` to `to` pixels inward of the edge, antialiased over a pixel.
float Band(float depth, float from, float to) {
    return std::clamp(std::min(depth - from, to - depth) + 0.5f, 0.0f, 1.0f);
}

}  // namespace

std::vector<uint32_t> FocusRing::Pixels(const FocusRingLook& look) {
    const int n = std::max(look.size, 1);
    std::vector<uint32_t> pixels(static_cast<size_t>(n * n));
    const float half = static_cast<float>(n) / 2;
    const float radius = std::clamp(look.cornerRadius, 0.0f, half);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance inward from the rounded square's edge at the pixel's centre.
            const float qx = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - radius);
            const float qy = std::fabs(static_cast<float>(y) + 0.5f - half) - (half - radius);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                  std::min(std::max(qx, qy), 0.0f) - radius;
            const float depth = -outside;
            const float outer = Band(depth, 0, look.outerBand);
            const float inner = Band(depth, look.outerBand, look.outerBand + look.innerBand);
            // The two bands meet edge to edge: their coverages add up to at most one.
            const float a = outer * look.outer.a + inner * look.inner.a;
            Color c{0, 0, 0, 0};
            if (a > 0) {
                const float wo = outer * look.outer.a / a, wi = inner * look.inner.a / a;
                c = {look.outer.r * wo + look.inner.r * wi, look.outer.g * wo + look.inner.g * wi,
                     look.outer.b * wo + look.inner.b * wi, std::min(a, 1.0f)};
            }
            pixels[static_cast<size_t>(y * n + x)] = Pack(c);
        }
    return pixels;
}

TextureId FocusRing::Texture() {
    if (!tried_) {
        tried_ = true;
        const auto pixels = Pixels(look_);
        texture_ = renderer_.CreateTexture(look_.size, look_.size, pixels.data());
    }
    return texture_;
}

void FocusRing::Draw(Rect around, float band, float gap) {
    const TextureId texture = Texture();
    if (!texture || !(band > 0)) return;
    const float k = band / (look_.outerBand + look_.innerBand);
    const float corner = look_.slice * k;
    const Rect r{around.x - gap - band, around.y - gap - band, around.w + 2 * (gap + band),
                 around.h + 2 * (gap + band)};
    // A ring smaller than its corners shrinks them to fit.
    const float cw = std::min(corner, r.w / 2), ch = std::min(corner, r.h / 2);
    const float midW = r.w - 2 * cw, midH = r.h - 2 * ch;
    const float t = static_cast<float>(look_.size), s = look_.slice, mid = t - 2 * s;
    const Color white{1, 1, 1, 1};
    const float xs[3] = {r.x, r.x + cw, r.x + r.w - cw};
    const float ys[3] = {r.y, r.y + ch, r.y + r.h - ch};
    const float ws[3] = {cw, midW, cw}, hs[3] = {ch, midH, ch};
    const float sx[3] = {0, s, t - s}, sw[3] = {s, mid, s};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;  // the inside stays clear
            if (!(ws[col] > 0 && hs[row] > 0)) continue;
            renderer_.DrawTexture(texture, {xs[col], ys[row], ws[col], hs[row]}, white, 0,
                                  Rect{sx[col], sx[row], sw[col], sw[row]});
        }
}

}  // namespace engine
