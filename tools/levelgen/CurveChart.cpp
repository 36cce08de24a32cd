/*
 * Plots win rates as small squares on a fixed-size RGB canvas and saves it as a PNG. Two helpers
 * map a point's index and rate to pixels inside the margins. Nothing is blended: later drawing
 * overwrites earlier, so the order of the loops decides what stays visible.
 */
#include "CurveChart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "../common/PngFile.h"

namespace tessera {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kGrid{228, 228, 232};
constexpr Rgb kFloor{240, 150, 150};
constexpr Rgb kWithout{52, 101, 164};
constexpr Rgb kWith{237, 150, 40};
constexpr Rgb kHard{204, 30, 40};

class Canvas {
  public:
    Canvas() : image(CurveChart::kWidth, CurveChart::kHeight, 3) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) Put(x, y, kPaper);
    }

    // Drops pixels off the canvas, so Square needs no clipping of its own.
    void Put(int x, int y, Rgb colour) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        std::copy(colour.begin(), colour.end(), image.At(x, y));
    }
    void Square(int cx, int cy, int half, Rgb colour) {
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) Put(x, y, colour);
    }

    tools::PixelImage image;
};

}  // namespace

bool CurveChart::Write(const std::vector<CurveChartPoint>& points, const std::string& path,
                       std::string* error) {
    Canvas canvas;
    const int plotWidth = kWidth - 2 * kMargin, plotHeight = kHeight - 2 * kMargin;
    // At least 1, so an empty list still gives a chart with its grid.
    const int count = std::max<int>(1, static_cast<int>(points.size()));
    // The first point lands on the left margin and the last on the final plot column: with three
    // points, x is 40, 799 and 1559.
    auto xOf = [&](int index) {
        return kMargin + index * (plotWidth - 1) / std::max(1, count - 1);
    };
    // Rate 1 is at the top, y 40, and rate 0 at the bottom, y 599; 0.5 gives 320.
    auto yOf = [&](double rate) {
        return kMargin +
               static_cast<int>(std::lround((1.0 - std::clamp(rate, 0.0, 1.0)) * (plotHeight - 1)));
    };
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const int y = yOf(tenth / 10.0);
        for (int x = kMargin; x < kWidth - kMargin; ++x)
            canvas.Put(x, y, tenth == 1 ? kFloor : kGrid);
    }
    // `level` counts from 0, so the lines stand at levels 1, 101, 201 and so on.
    for (int level = 0; level < count; level += 100)
        for (int y = kMargin; y < kHeight - kMargin; ++y) canvas.Put(xOf(level), y, kGrid);
    // With boosters first, so the figure the curve is held to lies on top.
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        canvas.Square(xOf(i), yOf(points[static_cast<size_t>(i)].with), 1, kWith);
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        canvas.Square(xOf(i), yOf(points[static_cast<size_t>(i)].without), 1, kWithout);
    // Last and larger, 7 x 7 against 3 x 3, so a hard level's mark covers its own point.
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        if (points[static_cast<size_t>(i)].hard)
            canvas.Square(xOf(i), yOf(points[static_cast<size_t>(i)].without), 3, kHard);
    return tools::WritePng(canvas.image, path, error);
}

}  // namespace tessera
