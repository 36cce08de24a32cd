/*
 * Paints a background in three passes over one floating-point canvas: a gradient with a central
 * glow, one pattern blended over it, then dithering down to 8-bit RGB. Geometry is worked out in
 * design units and converted through the canvas's unit, so a thumbnail shows the same composition
 * as the full picture. One seeded generator is passed along the passes, which makes the order of
 * its draws part of the result.
 */
#include "ThemePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tessera::tools {
namespace {

constexpr double designWidth = 1080.0;
constexpr double designHeight = 1920.0;

// SplitMix64: small, seedable and the same on every machine, so the build is reproducible.
struct Random {
    // Each draw advances this, so adding, dropping or reordering draws changes everything painted
    // after them.
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, giving 0 up to but not including
    // 1.
    double Uniform() { return double(Next() >> 11) * 0x1.0p-53; }
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
};

// Eases from 0 to 1 with zero slope at both ends. The edges must differ, since their distance is
// the divisor.
double SmoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Canvas {
  public:
    // The unit comes from the width alone: 1080 pixels give 1.0 and 270 give 0.25. A height off
    // the 9:16 aspect crops or extends the design instead of stretching it.
    Canvas(int width, int height)
        : width_(width),
          height_(height),
          unit_(width / designWidth),
          pixels_(std::size_t(width) * std::size_t(height)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels per design unit.
    double Unit() const { return unit_; }
    // Rows are stored one after another and the coordinates are not checked, so callers clip
    // first.
    Rgb& At(int x, int y) { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    void Blend(int x, int y, const Rgb& colour, double alpha) {
        Rgb& p = At(x, y);
        p = Mix(p, colour, std::clamp(alpha, 0.0, 1.0));
    }

  private:
    int width_;
    int height_;
    double unit_;
    std::vector<Rgb> pixels_;
};

void PaintGradient(Canvas& canvas, const ThemeRecipe& recipe) {
    const double radians = recipe.angle * std::numbers::pi / 180.0;
    // Angle 0 gives (0, 1), straight down. At 25 degrees it is about (-0.42, 0.91), leaning
    // towards the lower left because y grows downwards.
    const double dx = -std::sin(radians);
    const double dy = std::cos(radians);
    // Project the corners so the whole picture spans the gradient from 0 to 1.
    const double corners[4] = {0.0, designWidth * dx, designHeight * dy,
                               designWidth * dx + designHeight * dy};
    // At 25 degrees the corners project to about 0, -456, 1740 and 1284, so t runs from -456 at
    // the top right to 1740 at the bottom left.
    const double low = *std::min_element(corners, corners + 4);
    const double high = *std::max_element(corners, corners + 4);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // Sampling at pixel centres keeps pictures of different sizes aligned.
            const double u = (x + 0.5) / canvas.Unit();
            const double v = (y + 0.5) / canvas.Unit();
            const double t = ((u * dx + v * dy) - low) / (high - low);
            // Both halves meet at the middle colour with zero slope, so no crease shows there.
            const Rgb colour = t < 0.5 ? Mix(recipe.top, recipe.middle, SmoothStep(0.0, 0.5, t))
                                       : Mix(recipe.middle, recipe.bottom, SmoothStep(0.5, 1.0, t));
            // A soft light behind the board, where the eye rests; it fades out well before the
            // edges, which may be cut when the picture is fitted to the window.
            const double cu = (u - designWidth / 2) / 620.0;
            const double cv = (v - designHeight * 0.47) / 900.0;
            const double glow = 0.16 * std::exp(-(cu * cu + cv * cv));
            canvas.At(x, y) = Mix(colour, Rgb{255, 255, 255}, glow);
        }
    }
}

// Soft discs like out-of-focus lights, one per cell of a jittered grid so they never clump.
void PaintBokeh(Canvas& canvas, const ThemeRecipe& recipe, Random& random) {
    // The scale must be positive, because both loops advance by this step. At scale 1 the grid has
    // 9 rows of 5 cells, starting half a cell outside so the borders get discs too. The cell count
    // does not depend on the pixel size, so every size draws the same random values.
    const double cell = 270.0 * recipe.scale;
    for (double top = -cell / 2; top < designHeight + cell / 2; top += cell) {
        for (double left = -cell / 2; left < designWidth + cell / 2; left += cell) {
            const double cx = (left + random.Range(0.1, 0.9) * cell) * canvas.Unit();
            const double cy = (top + random.Range(0.1, 0.9) * cell) * canvas.Unit();
            const double radius = random.Range(0.18, 0.5) * cell * canvas.Unit();
            const double alpha = recipe.strength * random.Range(0.35, 1.0);
            // Only the disc's bounding box is visited, clipped to the canvas; a disc wholly
            // outside leaves an empty range.
            const int x0 = std::max(0, int(cx - radius)),
                      x1 = std::min(canvas.Width(), int(cx + radius) + 1);
            const int y0 = std::max(0, int(cy - radius)),
                      y1 = std::min(canvas.Height(), int(cy + radius) + 1);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
                    // A bright rim and a softer inside, as a lens draws a light out of focus.
                    const double disc = 1.0 - SmoothStep(0.82, 1.0, d);
                    // The centre gets 0.55 of the disc's alpha, so 0.20 there becomes 0.11.
                    const double rim = 0.55 + 0.45 * SmoothStep(0.55, 0.95, d);
                    canvas.Blend(x, y, recipe.patternColour, alpha * disc * rim);
                }
            }
        }
    }
}

// A hexagonal lattice of small soft dots.
void PaintDots(Canvas& canvas, const ThemeRecipe& recipe) {
    const double spacing = 96.0 * recipe.scale;
    const double rowHeight = spacing * std::sqrt(3.0) / 2.0;
    const double radius = 13.0 * recipe.scale;
    for (int y = 0; y < canvas.Height(); ++y) {
        const double v = (y + 0.5) / canvas.Unit();
        const double row = std::round(v / rowHeight);
        // Odd rows move half a spacing sideways, 48 units at scale 1, which makes the lattice
        // hexagonal. The absolute value keeps the remainder from going negative.
        const double shift = std::fmod(std::abs(row), 2.0) * spacing / 2.0;
        for (int x = 0; x < canvas.Width(); ++x) {
            const double u = (x + 0.5) / canvas.Unit();
            const double column = std::round((u - shift) / spacing);
            const double d = std::hypot(u - (column * spacing + shift), v - row * rowHeight);
            // One pixel in design units, so the rim is softened over two pixels at any size. At
            // 270 pixels wide it is 4 units, and a dot of radius 13 fades between 9 and 17.
            const double edge = 1.0 / canvas.Unit();
            canvas.Blend(x, y, recipe.patternColour,
                         recipe.strength * (1.0 - SmoothStep(radius - edge, radius + edge, d)));
        }
    }
}

// Wide diagonal bands with soft shoulders.
void PaintStripes(Canvas& canvas, const ThemeRecipe& recipe) {
    const double period = 180.0 * recipe.scale;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const double u = (x + 0.5) / canvas.Unit();
            const double v = (y + 0.5) / canvas.Unit();
            // Dividing by the root of two measures distance straight across the 45-degree bands,
            // so the period is their true spacing.
            const double phase = std::fmod((u + v) / std::numbers::sqrt2 / period + 1000.0, 1.0);
            // Full between 0.12 and 0.38 and gone by 0.5, leaving half of each period bare.
            const double band = SmoothStep(0.0, 0.12, phase) * (1.0 - SmoothStep(0.38, 0.5, phase));
            canvas.Blend(x, y, recipe.patternColour, recipe.strength * band);
        }
    }
}

// Gentle horizontal swells, each band a little stronger towards the bottom.
void PaintWaves(Canvas& canvas, const ThemeRecipe& recipe) {
    const double period = 150.0 * recipe.scale;
    const double amplitude = 26.0 * recipe.scale;
    const double wavelength = 620.0 * recipe.scale;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const double u = (x + 0.5) / canvas.Unit();
            const double v = (y + 0.5) / canvas.Unit();
            // The second term shifts the sine as v grows, so successive swells do not line up
            // vertically.
            const double swell = v + amplitude * std::sin(2.0 * std::numbers::pi * u / wavelength +
                                                          v / (3.0 * period));
            // Near the top the swell can be negative, and fmod would keep that sign. A whole
            // number of periods fixes this without moving the pattern: -0.17 becomes 0.83.
            const double phase = std::fmod(swell / period + 1000.0, 1.0);
            // A slow rise over half the period and a quick fall from 0.55 to 0.7 give each swell
            // one crisp edge.
            const double crest = SmoothStep(0.0, 0.5, phase) * (1.0 - SmoothStep(0.55, 0.7, phase));
            const double depth = 0.55 + 0.45 * v / designHeight;
            canvas.Blend(x, y, recipe.patternColour, recipe.strength * crest * depth);
        }
    }
}

// Triangular dither of one step: hides the banding of 8-bit pastel gradients.
PixelImage Quantise(Canvas& canvas, Random& random) {
    PixelImage image(canvas.Width(), canvas.Height(), 3);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgb& p = canvas.At(x, y);
            const double channels[3] = {p.r, p.g, p.b};
            std::uint8_t* out = image.At(x, y);
            for (int c = 0; c < 3; ++c) {
                // The difference of two uniform draws lies between -1 and 1 and averages zero, so
                // 200.3 becomes 199, 200 or 201 but keeps its mean over an area.
                const double noise = random.Uniform() - random.Uniform();
                // Clamping comes before the narrowing cast, where 256 would otherwise wrap to 0.
                out[c] = std::uint8_t(std::clamp(std::lround(channels[c] + noise), 0l, 255l));
            }
        }
    }
    return image;
}

}  // namespace

// The gradient overwrites every pixel, so it must come before the pattern, and dithering comes
// last so that no blending follows the rounding.
PixelImage PaintTheme(const ThemeRecipe& recipe, int width, int height) {
    Canvas canvas(width, height);
    Random random{recipe.seed};
    PaintGradient(canvas, recipe);
    switch (recipe.pattern) {
        case ThemePattern::Bokeh:
            PaintBokeh(canvas, recipe, random);
            break;
        case ThemePattern::Dots:
            PaintDots(canvas, recipe);
            break;
        case ThemePattern::Stripes:
            PaintStripes(canvas, recipe);
            break;
        case ThemePattern::Waves:
            PaintWaves(canvas, recipe);
            break;
    }
    return Quantise(canvas, random);
}

}  // namespace tessera::tools
