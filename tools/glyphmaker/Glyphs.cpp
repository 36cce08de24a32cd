#include "Glyphs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessera::tools {

namespace {

using namespace glyph;

constexpr double kPi = 3.14159265358979;

// An arrowhead whose base is centred on `base`, pointing along `dir` (a unit vector).
double ArrowHead(P p, P base, P dir, double size) {
    const P normal{-dir.y, dir.x};
    const P tip{base.x + dir.x * size * 1.1, base.y + dir.y * size * 1.1};
    return Triangle(p, tip, {base.x + normal.x * size, base.y + normal.y * size},
                    {base.x - normal.x * size, base.y - normal.y * size}, 0.02);
}

P OnCircle(P centre, double radius, double degrees) {
    const double a = degrees * kPi / 180;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

double Pause(P p) {
    return Union(Box(p, {0.36, 0.5}, {0.09, 0.29}, 0.06), Box(p, {0.64, 0.5}, {0.09, 0.29}, 0.06));
}

double Play(P p) {
    return Triangle(p, {0.37, 0.27}, {0.37, 0.73}, {0.75, 0.5}, 0.07);
}

// A hook turning back: the tile goes back where it came from.
double Undo(P p) {
    double d = Arc(p, {0.56, 0.5}, 0.2, 0.12, 270, 90);
    d = Union(d, Stroke(p, {0.56, 0.7}, {0.36, 0.7}, 0.12));
    d = Union(d, Stroke(p, {0.56, 0.3}, {0.34, 0.3}, 0.12));
    return Union(d, ArrowHead(p, {0.34, 0.3}, {-1, 0}, 0.15));
}

// A circle closing on itself: the level from its start.
double Restart(P p) {
    const P c{0.5, 0.53};
    // Clockwise from the top right round to the top left, the head carrying on the way it runs.
    const double d = Arc(p, c, 0.27, 0.12, 300, 215);
    const P end = OnCircle(c, 0.27, 215);
    const P dir{-std::sin(215 * kPi / 180), std::cos(215 * kPi / 180)};
    return Union(d, ArrowHead(p, end, dir, 0.15));
}

// Two arrows crossing over: the tiles change places.
double Shuffle(P p) {
    double d = Stroke(p, {0.16, 0.3}, {0.36, 0.3}, 0.1);
    d = Union(d, Stroke(p, {0.36, 0.3}, {0.6, 0.7}, 0.1));
    d = Union(d, Stroke(p, {0.6, 0.7}, {0.72, 0.7}, 0.1));
    // The second arrow passes over the first with a clear gap.
    const double over = Union(
        Stroke(p, {0.16, 0.7}, {0.36, 0.7}, 0.1),
        Union(Stroke(p, {0.36, 0.7}, {0.6, 0.3}, 0.1), Stroke(p, {0.6, 0.3}, {0.72, 0.3}, 0.1)));
    d = Cut(d, Stroke(p, {0.36, 0.7}, {0.6, 0.3}, 0.2));
    d = Union(d, over);
    d = Union(d, ArrowHead(p, {0.72, 0.3}, {1, 0}, 0.13));
    return Union(d, ArrowHead(p, {0.72, 0.7}, {1, 0}, 0.13));
}

double Hint(P p) {
    double d = Union(Circle(p, {0.5, 0.4}, 0.25), Box(p, {0.5, 0.64}, {0.12, 0.09}, 0.03));
    d = Union(d, Box(p, {0.5, 0.81}, {0.085, 0.045}, 0.045));
    d = Cut(d, Box(p, {0.5, 0.745}, {0.14, 0.014}));
    // A glint on the glass.
    return Cut(d, Arc(p, {0.5, 0.4}, 0.155, 0.05, 195, 250));
}

double Home(P p) {
    double d = Union(Triangle(p, {0.5, 0.17}, {0.15, 0.5}, {0.85, 0.5}, 0.04),
                     Box(p, {0.5, 0.63}, {0.25, 0.2}, 0.05));
    return Cut(d, Box(p, {0.5, 0.74}, {0.07, 0.12}, 0.035));
}

double Gear(P p) {
    const P c{0.5, 0.5};
    double d = Circle(p, c, 0.27);
    for (int k = 0; k < 8; ++k)
        d = Union(d, Box(Turn(p, c, 45.0 * k), {0.5, 0.18}, {0.075, 0.1}, 0.03));
    return Cut(d, Circle(p, c, 0.11));
}

double Close(P p) {
    return Union(Stroke(p, {0.28, 0.28}, {0.72, 0.72}, 0.15),
                 Stroke(p, {0.72, 0.28}, {0.28, 0.72}, 0.15));
}

double Gift(P p) {
    double d =
        Union(Box(p, {0.5, 0.65}, {0.29, 0.2}, 0.04), Box(p, {0.5, 0.39}, {0.35, 0.08}, 0.04));
    d = Cut(d, Box(p, {0.5, 0.58}, {0.028, 0.4}));
    d = Cut(d, Box(p, {0.5, 0.475}, {0.4, 0.014}));
    for (double side : {-1.0, 1.0}) {
        const P loop{0.5 + side * 0.11, 0.22};
        d = Union(d, Cut(Circle(p, loop, 0.095), Circle(p, {loop.x + side * 0.01, 0.225}, 0.04)));
    }
    return d;
}

double Palette(P p) {
    double d = Cut(Circle(p, {0.5, 0.5}, 0.36), Circle(p, {0.65, 0.67}, 0.08));
    for (P dot : {P{0.34, 0.38}, P{0.52, 0.27}, P{0.7, 0.36}, P{0.33, 0.58}})
        d = Cut(d, Circle(p, dot, 0.058));
    return d;
}

double Star(P p) {
    const P c{0.5, 0.53};
    double d = 1e9;
    for (int k = 0; k < 5; ++k) {
        const P outer = OnCircle(c, 0.4, -90 + 72.0 * k);
        const P before = OnCircle(c, 0.17, -90 + 72.0 * k - 36);
        const P after = OnCircle(c, 0.17, -90 + 72.0 * k + 36);
        d = Union(d, Triangle(p, c, before, outer, 0.025));
        d = Union(d, Triangle(p, c, outer, after, 0.025));
    }
    return d;
}

// A calendar page whose body is left open: the screen writes today's month on its band (0.34
// to 0.47 down) and the day in its body (0.48 to 0.83).
double Calendar(P p) {
    double d =
        Cut(Box(p, {0.5, 0.56}, {0.35, 0.32}, 0.08), Box(p, {0.5, 0.655}, {0.27, 0.175}, 0.04));
    // The rings stand clear of the page by a thin gap and hold only its top edge, so the month
    // written under them is whole.
    for (double x : {0.35, 0.65}) d = Cut(d, Stroke(p, {x, 0.09}, {x, 0.25}, 0.13));
    for (double x : {0.35, 0.65}) d = Union(d, Stroke(p, {x, 0.11}, {x, 0.25}, 0.075));
    return d;
}

double Video(P p) {
    return Cut(Box(p, {0.5, 0.5}, {0.37, 0.27}, 0.08),
               Triangle(p, {0.43, 0.37}, {0.43, 0.63}, {0.64, 0.5}, 0.02));
}

double Note(P p) {
    double d = Circle(p, {0.37, 0.7}, 0.12);
    d = Union(d, Stroke(p, {0.46, 0.7}, {0.46, 0.2}, 0.085));
    d = Union(d, Stroke(p, {0.46, 0.2}, {0.7, 0.3}, 0.09));
    return Union(d, Stroke(p, {0.7, 0.3}, {0.7, 0.42}, 0.08));
}

double Slashed(double shape, P p) {
    const P a{0.2, 0.18}, b{0.82, 0.8};
    return Union(Cut(shape, Stroke(p, a, b, 0.2)), Stroke(p, a, b, 0.085));
}

double NoteOff(P p) {
    return Slashed(Note(p), p);
}

double Speaker(P p) {
    return Union(Box(p, {0.24, 0.5}, {0.08, 0.12}, 0.03),
                 Triangle(p, {0.27, 0.5}, {0.47, 0.24}, {0.47, 0.76}, 0.03));
}

double Sound(P p) {
    double d = Speaker(p);
    d = Union(d, Arc(p, {0.5, 0.5}, 0.13, 0.075, -50, 50));
    return Union(d, Arc(p, {0.5, 0.5}, 0.27, 0.075, -50, 50));
}

double SoundOff(P p) {
    return Union(Speaker(p), Union(Stroke(p, {0.62, 0.39}, {0.84, 0.61}, 0.085),
                                   Stroke(p, {0.84, 0.39}, {0.62, 0.61}, 0.085)));
}

double Vibration(P p) {
    double d = Cut(Box(p, {0.5, 0.5}, {0.17, 0.3}, 0.06), Box(p, {0.5, 0.48}, {0.1, 0.2}, 0.02));
    for (double side : {-1.0, 1.0}) {
        d = Union(d, Stroke(p, {0.5 + side * 0.28, 0.37}, {0.5 + side * 0.28, 0.63}, 0.06));
        d = Union(d, Stroke(p, {0.5 + side * 0.38, 0.43}, {0.5 + side * 0.38, 0.57}, 0.06));
    }
    return d;
}

double Lock(P p) {
    double d = Arc(p, {0.5, 0.42}, 0.16, 0.085, 180, 360);
    d = Union(d, Stroke(p, {0.34, 0.42}, {0.34, 0.5}, 0.085));
    d = Union(d, Stroke(p, {0.66, 0.42}, {0.66, 0.5}, 0.085));
    d = Union(d, Box(p, {0.5, 0.65}, {0.26, 0.19}, 0.05));
    return Cut(d, Union(Circle(p, {0.5, 0.61}, 0.05), Box(p, {0.5, 0.68}, {0.022, 0.06})));
}

double Clock(P p) {
    const P c{0.5, 0.56};
    double d = Ring(p, c, 0.29, 0.09);
    d = Union(d, Stroke(p, c, {0.5, 0.39}, 0.075));
    d = Union(d, Stroke(p, c, {0.63, 0.63}, 0.075));
    d = Union(d, Box(p, {0.5, 0.16}, {0.08, 0.04}, 0.02));
    return Union(d, Stroke(p, {0.5, 0.18}, {0.5, 0.26}, 0.06));
}

double Picture(P p) {
    const double frame =
        Cut(Box(p, {0.5, 0.5}, {0.37, 0.3}, 0.07), Box(p, {0.5, 0.5}, {0.28, 0.21}, 0.02));
    double scene = Union(Triangle(p, {0.22, 0.72}, {0.42, 0.44}, {0.6, 0.72}),
                         Triangle(p, {0.46, 0.72}, {0.62, 0.52}, {0.78, 0.72}));
    scene = Union(scene, Circle(p, {0.64, 0.38}, 0.06));
    return Union(frame, std::max(scene, Box(p, {0.5, 0.5}, {0.28, 0.21}, 0.02)));
}

// A tile seen from above, carrying a round picture: the skins.
double TileGlyph(P p) {
    return Union(
        Cut(Box(p, {0.5, 0.5}, {0.31, 0.31}, 0.09), Box(p, {0.5, 0.48}, {0.21, 0.21}, 0.05)),
        Circle(p, {0.5, 0.48}, 0.11));
}

// Three sliders with their knobs: the switches and settings of the options page.
double Options(P p) {
    double d = 1e9;
    const double knobs[] = {0.35, 0.65, 0.45};
    for (int row = 0; row < 3; ++row) {
        const double y = 0.27 + 0.23 * row;
        d = Union(d, Stroke(p, {0.18, y}, {0.82, y}, 0.07));
        d = Union(d, Circle(p, {knobs[row], y}, 0.1));
    }
    return d;
}

// A round badge with a question mark cut through it: how to play.
double Help(P p) {
    const P hook{0.5, 0.39};
    double mark = Arc(p, hook, 0.115, 0.095, 180, 55);
    mark = Union(mark, Stroke(p, OnCircle(hook, 0.115, 55), {0.5, 0.57}, 0.095));
    mark = Union(mark, Circle(p, {0.5, 0.71}, 0.06));
    return Cut(Circle(p, {0.5, 0.5}, 0.38), mark);
}

}  // namespace

const std::vector<Glyph>& Glyphs() {
    static const std::vector<Glyph> glyphs{
        {"pause", Pause},         {"play", Play},       {"undo", Undo},
        {"restart", Restart},     {"shuffle", Shuffle}, {"hint", Hint},
        {"home", Home},           {"settings", Gear},   {"close", Close},
        {"gift", Gift},           {"themes", Palette},  {"star", Star},
        {"calendar", Calendar},   {"video", Video},     {"music", Note},
        {"music-off", NoteOff},   {"sound", Sound},     {"sound-off", SoundOff},
        {"vibration", Vibration}, {"lock", Lock},       {"clock", Clock},
        {"picture", Picture},     {"skins", TileGlyph}, {"options", Options},
        {"help", Help},
    };
    return glyphs;
}

PixelImage PaintGlyph(const Glyph& glyph, int size) {
    // The shadow falls a little below the shape and is soft at its edge.
    constexpr double kShadowDrop = 0.035, kShadowSoftness = 0.05, kShadowAlpha = 0.22;
    PixelImage image(size, size, 4);
    const double pixel = 1.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const P p{(x + 0.5) * pixel, (y + 0.5) * pixel};
            // Coverage from the distance in pixels: a one-pixel ramp across the edge.
            const double shape = std::clamp(0.5 - glyph.distance(p) / pixel, 0.0, 1.0);
            const double fall = glyph.distance({p.x, p.y - kShadowDrop});
            const double shadow = kShadowAlpha * std::clamp(0.5 - fall / kShadowSoftness, 0.0, 1.0);
            // White over the dark shadow, straight alpha.
            const double alpha = shape + shadow * (1 - shape);
            const double white = alpha > 0 ? shape / alpha : 0;
            std::uint8_t* out = image.At(x, y);
            const auto byte = [](double v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            out[0] = out[1] = out[2] = byte(white);
            out[3] = byte(alpha);
        }
    }
    return image;
}

}  // namespace tessera::tools
