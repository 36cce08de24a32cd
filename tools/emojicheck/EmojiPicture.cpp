/*
 * Turns emoji text into a picture with the features used to compare it with others: mean Lab
 * colour, colour histogram, opacity mask and coarse colour layout. Rendering checks the code
 * points against the font, draws the text and measures the result. A second path derives a smaller
 * or colour-simulated view from an existing picture and measures it by the same code, so both
 * kinds can be compared alike. Problems are recorded on the picture instead of stopping the work,
 * so a failed one still comes back with its features filled in.
 */
#include "EmojiPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"

namespace tessera::tools {
namespace {

double Linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The straight part keeps very dark values well behaved: 0 gives 16 / 116, which `ToLab` turns
// into a lightness of 0.
double LabCurve(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

struct Pixel {
    double r, g, b, a;
};

// Colours stay in 0..255 while alpha becomes 0..1, ready to serve as a weight. Reads four bytes,
// so the image must be RGBA.
Pixel At(const PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {double(p[0]), double(p[1]), double(p[2]), p[3] / 255.0};
}

// Hue bin for a pixel; grey pixels go to one of the three lightness bins.
int HistogramBin(const Pixel& p) {
    const double maxC = std::max({p.r, p.g, p.b});
    const double minC = std::min({p.r, p.g, p.b});
    const double chroma = maxC - minC;
    // Testing for black first avoids dividing by zero. A pixel of 200, 170, 160 has a chroma of
    // 40, only 0.2 of its maximum, so it counts as grey; its lightness of 180 puts it in the last
    // bin.
    if (maxC <= 0.0 || chroma / maxC < 0.25 || chroma < 30.0) {
        const double lightness = (maxC + minC) / 2.0;
        return EmojiPicture::hueBins + (lightness < 85.0 ? 0 : lightness < 170.0 ? 1 : 2);
    }
    double hue = 0.0;
    if (maxC == p.r) {
        // Adding 6 before the remainder keeps the hue from going negative: 255, 0, 51 gives -0.2,
        // which becomes 5.8.
        hue = std::fmod((p.g - p.b) / chroma + 6.0, 6.0);
    } else if (maxC == p.g) {
        hue = (p.b - p.r) / chroma + 2.0;
    } else {
        hue = (p.r - p.g) / chroma + 4.0;
    }
    // Shift by half a bin so pure red sits in the middle of its bin.
    const double shifted = std::fmod(hue / 6.0 + 0.5 / EmojiPicture::hueBins, 1.0);
    // The limit keeps a value rounded up at the top of the range out of the grey bins, which
    // follow the hue bins.
    return std::min(EmojiPicture::hueBins - 1, int(shifted * EmojiPicture::hueBins));
}

// Fills in the features from `pixels` and the two cell counts, which must be set beforehand. The
// histogram is added to, not cleared, so a picture should be measured only once.
void Measure(EmojiPicture& picture) {
    const PixelImage& s = picture.pixels;
    const int w = s.width;
    const int h = s.height;
    const int maskCells = picture.maskCells;
    const int layoutCells = picture.layoutCells;
    double weight = 0.0;
    double sumL = 0.0, sumA = 0.0, sumB = 0.0;
    double opaque = 0.0;
    std::vector<double> maskSum(std::size_t(maskCells * maskCells), 0.0);
    std::vector<double> maskCount(maskSum.size(), 0.0);
    // The `a` field of these sums counts pixels and does not hold alpha.
    std::vector<Pixel> layoutSum(std::size_t(layoutCells * layoutCells), {0, 0, 0, 0});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Pixel p = At(s, x, y);
            // Integer division spreads the pixels over the grid: with 4 cells over 10 rows, row 5
            // falls in cell row 5 * 4 / 10 = 2. The multiplication has to come first, or most rows
            // would land in cell 0.
            const int mi = (y * maskCells / h) * maskCells + x * maskCells / w;
            maskSum[std::size_t(mi)] += p.a;
            maskCount[std::size_t(mi)] += 1.0;
            const int li = (y * layoutCells / h) * layoutCells + x * layoutCells / w;
            Pixel& cell = layoutSum[std::size_t(li)];
            // The layout is judged as seen on the tile, so transparent parts take the tile's
            // colour. At an alpha of 0.25, three quarters of the value come from the tile face.
            cell.r += p.r * p.a + tileFace.r * (1.0 - p.a);
            cell.g += p.g * p.a + tileFace.g * (1.0 - p.a);
            cell.b += p.b * p.a + tileFace.b * (1.0 - p.a);
            cell.a += 1.0;
            // Faint pixels still count for the mask and layout above, but not for the mean colour,
            // the histogram or the opaque count.
            if (p.a < 0.5) {
                continue;
            }
            opaque += 1.0;
            const Lab lab = ToLab(p.r, p.g, p.b);
            sumL += lab.l * p.a;
            sumA += lab.a * p.a;
            sumB += lab.b * p.a;
            weight += p.a;
            const int bin = HistogramBin(p);
            picture.histogram[std::size_t(bin)] += p.a;
        }
    }
    // With no opaque pixel the mean and histogram keep their initial values. Otherwise the
    // division makes the bins sum to 1, so pictures of different sizes compare fairly.
    if (weight > 0.0) {
        picture.meanColour = {sumL / weight, sumA / weight, sumB / weight};
        for (double& bin : picture.histogram) {
            bin /= weight;
        }
    }
    picture.mask.resize(maskSum.size());
    for (std::size_t i = 0; i < maskSum.size(); ++i) {
        // A grid finer than the picture leaves some cells without pixels; those have a count of 0
        // and stay unset.
        picture.mask[i] = maskCount[i] > 0.0 && maskSum[i] / maskCount[i] >= 0.5;
    }
    picture.layout.resize(layoutSum.size());
    for (std::size_t i = 0; i < layoutSum.size(); ++i) {
        const Pixel& c = layoutSum[i];
        picture.layout[i] = c.a > 0.0 ? ToLab(c.r / c.a, c.g / c.a, c.b / c.a) : Lab{};
    }
    // The font draws nothing for a missing glyph; a real picture covers a good part of its box.
    if (picture.provided && opaque < 0.05 * w * h) {
        picture.provided = false;
        picture.problem = "draws (almost) nothing";
    }
}

}  // namespace

// Goes from sRGB through linear light and XYZ to Lab. The divisors scale white to 1 on each axis,
// so white comes out at about 100, 0, 0.
Lab ToLab(double r, double g, double b) {
    const double lr = Linear(r), lg = Linear(g), lb = Linear(b);
    const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
    const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
    const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE(const Lab& x, const Lab& y) {
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

EmojiPicture RenderEmoji(const Font& font, const std::string& text) {
    EmojiPicture picture;
    picture.text = text;
    picture.provided = true;
    const std::vector<char32_t> points = engine::utf8::CodePoints(text);
    std::size_t bases = 0;
    for (char32_t point : points) {
        // Joining code points are neither looked up in the font nor counted, so text made only of
        // them ends with no base and is reported below.
        if (engine::utf8::JoinsEmoji(point)) {
            continue;
        }
        ++bases;
        if (!font.Provides(point)) {
            picture.provided = false;
            picture.problem = "the font has no glyph for a code point";
        }
    }
    if (bases == 0) {
        picture.provided = false;
        picture.problem = "no picture code point";
    }
    std::string problem;
    std::optional<PixelImage> drawn = font.Draw(text, PixelColour{255, 255, 255, 255}, &problem);
    if (!drawn) {
        picture.provided = false;
        picture.problem = "render failed: " + problem;
        // A blank transparent picture stands in, so measuring still fills the mask and layout at
        // their usual sizes and later comparisons find them.
        picture.pixels = PixelImage(136, 128, 4);
        Measure(picture);
        return picture;
    }
    picture.pixels = std::move(*drawn);
    // A sequence the font does not join comes out as several glyphs side by side.
    const int strikeHeight = picture.pixels.height;
    // At a height of 128 the limit is 192: one glyph 136 wide passes, while two side by side at
    // 272 do not.
    if (picture.pixels.width > strikeHeight * 3 / 2) {
        picture.provided = false;
        picture.problem = "the sequence does not join into one picture";
    }
    Measure(picture);
    return picture;
}

// Shrinks the picture to the height in `view` and applies its deficiency, if there is one. The
// original stays unchanged.
EmojiPicture Seen(const EmojiPicture& picture, const PictureView& view) {
    EmojiPicture seen;
    seen.text = picture.text;
    seen.provided = picture.provided;
    seen.problem = picture.problem;
    const PixelImage& source = picture.pixels;
    const int sw = source.width, sh = source.height;
    // A height of 0 or less means full size, and a larger one than the source is cut back, so a
    // picture is never enlarged.
    const int h = view.pixels > 0 ? std::min(view.pixels, sh) : sh;
    // Keeps the proportions with rounding: 136 x 128 at a height of 32 gives (4352 + 64) / 128 =
    // 34. A very narrow picture still gets one column.
    const int w = std::max(1, (sw * h + sh / 2) / sh);
    seen.pixels = PixelImage(w, h, 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The source pixels this pixel covers, averaged with their alpha as weight.
            double r = 0, g = 0, b = 0, a = 0, count = 0;
            // From 128 rows down to 32, row 3 covers source rows 12 to 15. As `h` is at most `sh`,
            // each output row covers at least one source row.
            for (int sy = y * sh / h; sy < (y + 1) * sh / h; ++sy) {
                for (int sx = x * sw / w; sx < (x + 1) * sw / w; ++sx) {
                    const Pixel p = At(source, sx, sy);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                    count += 1;
                }
            }
            // Dividing by the summed alpha keeps transparent pixels from darkening the edges.
            // Where the whole area is transparent, the colour is 0 and the division is skipped.
            std::array<double, 3> colour = {a > 0 ? r / a : 0, a > 0 ? g / a : 0,
                                            a > 0 ? b / a : 0};
            // Runs on the averaged colour, since the eye receives the small picture and not its
            // source pixels.
            if (view.deficiency)
                colour = Simulate(*view.deficiency, colour[0], colour[1], colour[2]);
            std::uint8_t* out = seen.pixels.At(x, y);
            for (int c = 0; c < 3; ++c)
                out[c] = std::uint8_t(std::lround(std::clamp(colour[std::size_t(c)], 0.0, 255.0)));
            out[3] = std::uint8_t(std::lround(count > 0 ? 255.0 * a / count : 0));
        }
    }
    // The grids shrink with the height, so a small view is not split into more detail than it has,
    // with at least 4 and 2 cells a side. At full height the usual sizes come out unchanged.
    seen.maskCells = std::max(4, (EmojiPicture::maskSize * h + sh / 2) / sh);
    seen.layoutCells = std::max(2, (EmojiPicture::layoutSize * h + sh / 2) / sh);
    Measure(seen);
    // Whether the font provides the picture was settled at full size.
    seen.provided = picture.provided;
    seen.problem = picture.problem;
    return seen;
}

}  // namespace tessera::tools
