/*
 * Draws an icon from a list of rectangular parts, as pixels or as SVG text. Both ways fit the
 * parts into the square and convert them to pixel coordinates with the same two helpers, so they
 * share one layout. The pixel way blends the parts onto a premultiplied float canvas and turns it
 * into straight 8-bit RGBA at the end; the SVG way appends elements to a string. Both go through
 * the parts in list order, which is the stacking order, so the caller has to sort them first.
 */
#include "IconPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessera::tools {
namespace {

// The box holding every part, in tile widths: the icon fits it with a small margin.
struct Frame {
    // `left` and `top` are the tile coordinates of the canvas's own edges, margin included.
    float left = 0, top = 0, scale = 1;  // pixels per tile width; `top` is the highest y
};

// The longer side of the box sets one scale for both axes, so nothing is stretched. A single 1 x 1
// part centred on 0 at size 100 gives scale 96 and left -0.5208, which puts the part's left edge
// at pixel 2. Without parts the numbers mean nothing, but then the callers' loops never use them.
Frame FitParts(const std::vector<IconPart>& parts, float size) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const IconPart& p : parts) {
        minX = std::min(minX, p.x - p.width / 2);
        maxX = std::max(maxX, p.x + p.width / 2);
        minY = std::min(minY, p.y - p.height / 2);
        maxY = std::max(maxY, p.y + p.height / 2);
    }
    const float extent = std::max(maxX - minX, maxY - minY);
    Frame frame;
    frame.scale = size * 0.96f / extent;
    // Centred: the unused side is shared equally.
    frame.left = (minX + maxX) / 2 - size / 2 / frame.scale;
    frame.top = (minY + maxY) / 2 + size / 2 / frame.scale;
    return frame;
}

struct PixelRect {
    float x, y, w, h, radius;
};

// Flips y: tile y grows upward and pixel y downward, so a part's top edge (y + height / 2) is
// measured down from the frame's top. The corner radius becomes pixels here, as a fraction of the
// shorter side.
PixelRect ToPixels(const IconPart& p, const Frame& f) {
    const float w = p.width * f.scale, h = p.height * f.scale;
    return {(p.x - p.width / 2 - f.left) * f.scale, (f.top - (p.y + p.height / 2)) * f.scale, w, h,
            p.cornerRadius * std::min(w, h)};
}

bool InsideRounded(const PixelRect& r, float px, float py) {
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    const float qx = std::abs(px - cx) - (r.w / 2 - r.radius);
    const float qy = std::abs(py - cy) - (r.h / 2 - r.radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) <= r.radius;
}

// Premultiplied RGBA floats, one per pixel.
struct Canvas {
    int size;
    std::vector<float> rgba;
    explicit Canvas(int s) : size(s), rgba(static_cast<size_t>(s) * s * 4, 0.0f) {}
    // Source-over blending: r, g and b must already be multiplied by a. There is no bounds check,
    // so callers clamp x and y to the canvas.
    void Over(int x, int y, float r, float g, float b, float a) {
        float* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
        p[0] = r + p[0] * (1 - a);
        p[1] = g + p[1] * (1 - a);
        p[2] = b + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }
};

void FillRounded(Canvas& canvas, const PixelRect& r, const IconPart& part) {
    constexpr int kSamples = 4;
    // Rounding outward takes in pixels the shape covers in part; the clamp keeps Over within the
    // canvas.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    const int x1 = std::min(canvas.size, static_cast<int>(std::ceil(r.x + r.w)));
    const int y1 = std::min(canvas.size, static_cast<int>(std::ceil(r.y + r.h)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    inside +=
                        InsideRounded(r, x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
            if (inside == 0) continue;
            // Coverage scales the alpha: a part with alpha 0.5 hitting 8 of 16 samples is blended
            // at 0.25.
            const float a = part.a * static_cast<float>(inside) / (kSamples * kSamples);
            canvas.Over(x, y, part.r * a, part.g * a, part.b * a, a);
        }
}

// The picture fitted into `r` with its aspect kept, each canvas pixel the average of the
// picture pixels it covers.
void DrawPicture(Canvas& canvas, const PixelRect& r, const PixelImage* picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0) return;
    // The smaller ratio lets the whole picture fit; the spare room on the other axis is split
    // evenly below.
    const float fit = std::min(r.w / static_cast<float>(picture->width),
                               r.h / static_cast<float>(picture->height));
    const float w = picture->width * fit, h = picture->height * fit;
    const float left = r.x + (r.w - w) / 2, top = r.y + (r.h - h) / 2;
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(canvas.size, static_cast<int>(std::ceil(left + w)));
    const int y1 = std::min(canvas.size, static_cast<int>(std::ceil(top + h)));
    constexpr int kSamples = 8;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Colours are summed weighted by alpha, so the hidden colour of transparent picture
            // pixels does not bleed into the edges.
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u = (x + (sx + 0.5f) / kSamples - left) / fit;
                    const float v = (y + (sy + 0.5f) / kSamples - top) / fit;
                    // Has to come before the cast to int, which would round -0.3 to 0 and smear
                    // the first column or row outward.
                    if (u < 0 || v < 0 || u >= picture->width || v >= picture->height) continue;
                    const std::uint8_t* p = picture->At(static_cast<int>(u), static_cast<int>(v));
                    const float a = p[3] / 255.0f;
                    sum[0] += p[0] / 255.0f * a;
                    sum[1] += p[1] / 255.0f * a;
                    sum[2] += p[2] / 255.0f * a;
                    sum[3] += a;
                }
            // Skipped samples still count in the divisor, so a canvas pixel half off the picture
            // gets half the alpha.
            constexpr float n = kSamples * kSamples;
            if (sum[3] > 0) canvas.Over(x, y, sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n);
        }
}

std::string Hex(float r, float g, float b) {
    // The clamp keeps each channel to two hex digits, which `text` has room for: '#', six digits
    // and the terminator. 0.5 becomes 127.5, rounds to 128 and prints as 80.
    auto channel = [](float c) {
        return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(r), channel(g), channel(b));
    return text;
}

// Three bytes become four 6-bit digits: bytes 1, 2, 3 give "AQID". A tail of one byte gives two
// digits and "==" (1 gives "AQ=="), a tail of two gives three digits and "=".
std::string Base64(const std::string& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The cast to unsigned char stops bytes from 128 up being sign-extended over the other
        // bits.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += kDigits[(v >> shift) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

PixelImage PaintIcon(const IconDesign& design, int size) {
    Canvas canvas(size);
    const Frame frame = FitParts(design.parts, static_cast<float>(size));
    for (const IconPart& part : design.parts) {
        const PixelRect r = ToPixels(part, frame);
        if (part.picture) {
            DrawPicture(canvas, r, design.picture);
        } else {
            FillRounded(canvas, r, part);
        }
    }
    PixelImage icon(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float* p = &canvas.rgba[(static_cast<size_t>(y) * size + x) * 4];
            std::uint8_t* q = icon.At(x, y);
            // Undoes the premultiplication: colour 0.25 at alpha 0.5 is stored as 0.5, that is
            // 128. Fully transparent pixels get colour 0, which avoids dividing by zero.
            const float a = std::clamp(p[3], 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>(
                    a > 0 ? std::lround(std::clamp(p[c] / a, 0.0f, 1.0f) * 255) : 0);
            q[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    return icon;
}

std::string IconSvg(const IconDesign& design, const std::string& picturePng) {
    // Must agree with the 512 written out in the SVG header below.
    constexpr int kSize = 512;
    const Frame frame = FitParts(design.parts, kSize);
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"512\" height=\"512\" "
        "viewBox=\"0 0 512 512\">\n";
    char line[512];
    for (const IconPart& part : design.parts) {
        const PixelRect r = ToPixels(part, frame);
        if (part.picture) {
            // Without a picture or its file bytes the image element is left out and the other
            // parts are still written.
            if (!design.picture || picturePng.empty()) continue;
            // The same fit and centring as DrawPicture, so the picture sits in the same place in
            // both outputs.
            const float fit = std::min(r.w / static_cast<float>(design.picture->width),
                                       r.h / static_cast<float>(design.picture->height));
            const float w = design.picture->width * fit, h = design.picture->height * fit;
            std::snprintf(line, sizeof line,
                          "  <image x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
                          "xlink:href=\"data:image/png;base64,",
                          r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h);
            // The encoded picture is appended straight to the string, since its length is not
            // bounded by `line`.
            svg += line + Base64(picturePng) + "\"/>\n";
        } else {
            std::snprintf(line, sizeof line,
                          "  <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
                          "rx=\"%.2f\" fill=\"%s\" fill-opacity=\"%.3f\"/>\n",
                          r.x, r.y, r.w, r.h, r.radius, Hex(part.r, part.g, part.b).c_str(),
                          part.a);
            svg += line;
        }
    }
    return svg + "</svg>\n";
}

}  // namespace tessera::tools
