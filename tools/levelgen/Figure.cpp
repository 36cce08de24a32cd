/*
 * A catalogue of silhouettes, each given as a test of whether the point (u, v) lies inside. Shapes
 * are centred on the origin with v pointing up, reaching about 1 sideways and 1.2 up and down.
 * They are described for the right half, so u has to be passed as its absolute value: a test such
 * as u <= 0.36 has no lower bound. The letters are built from thick line strokes, except O; the
 * other shapes combine inequalities and small helpers. The table at the end pairs each test with
 * its name.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tessera {
namespace {

constexpr float kPi = 3.14159265f;

struct Segment {
    float ax, ay, bx, by;
};

// Projects the point onto the line and clamps to the segment's ends, which gives strokes round
// caps. For the segment 0,0 to 1,0 and the point 2,0, t is 2, clamped to 1, and the distance is 1.
// A segment of no length counts as its first point.
float SegmentDistance(float u, float v, const Segment& s) {
    const float dx = s.bx - s.ax, dy = s.by - s.ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((u - s.ax) * dx + (v - s.ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = s.ax + t * dx - u, ey = s.ay + t * dy - v;
    return std::sqrt(ex * ex + ey * ey);
}

// Strokes are listed for the right half and the middle; the mirror is applied by the caller,
// so testing |u| against the right-half strokes is enough.
bool Strokes(float u, float v, std::initializer_list<Segment> segments, float width = 0.3f) {
    // `width` is measured from the centre line, so the default 0.3 draws a stroke 0.6 thick.
    for (const Segment& s : segments)
        if (SegmentDistance(u, v, s) <= width) return true;
    return false;
}

bool Ellipse(float u, float v, float cu, float cv, float ru, float rv) {
    const float a = (u - cu) / ru, b = (v - cv) / rv;
    return a * a + b * b <= 1.0f;
}

// Dividing v by 1.2 makes radius 1 an oval 1.2 times as tall as it is wide.
float Radius(float u, float v) {
    return std::sqrt(u * u + (v / 1.2f) * (v / 1.2f));
}
// Angle from the upward axis, 0 to pi on the right half.
float Angle(float u, float v) {
    // The arguments are swapped from the usual atan2(y, x) so that 0 points up: (1, 0) gives pi /
    // 2.
    return std::atan2(u, v);
}

bool Diamond(float u, float v) {
    return u + std::fabs(v) / 1.25f <= 1.0f;
}
bool Disc(float u, float v) {
    return Radius(u, v) <= 1.0f;
}
bool Ring(float u, float v) {
    const float r = Radius(u, v);
    return r <= 1.0f && r >= 0.52f;
}
// The heart curve (x² + y² - 1)³ = x²y³. Above the middle the right side is positive and lets the
// lobes bulge past the unit circle. The scaling and shift put the notch at v 0.81 and the lower
// tip at about -1.10.
bool Heart(float u, float v) {
    const float x = u * 1.15f, y = v * 1.05f + 0.15f;
    const float a = x * x + y * y - 1.0f;
    return a * a * a - x * x * y * y * y <= 0.0f;
}
bool Pyramid(float u, float v) {
    return v >= -1.15f && v <= 1.15f && u <= (1.15f - v) * 0.45f;
}
bool Arrow(float u, float v) {
    if (v >= 0.0f) return v <= 1.2f && u <= (1.2f - v) * 0.85f;
    return v >= -1.2f && u <= 0.36f;
}
bool Plus(float u, float v) {
    return (u <= 0.36f && std::fabs(v) <= 1.2f) || (std::fabs(v) <= 0.36f && u <= 1.0f);
}
// A band around the line u = |v| / 1.25; folding both axes turns this one arm into four.
bool Saltire(float u, float v) {
    return u <= 1.0f && std::fabs(v) <= 1.25f && std::fabs(u - std::fabs(v) / 1.25f) <= 0.3f;
}
bool Hourglass(float u, float v) {
    return std::fabs(v) <= 1.2f && u <= std::fabs(v) * 0.8f + 0.2f;
}
bool BowTie(float u, float v) {
    return u <= 1.0f && std::fabs(v) <= u * 1.0f + 0.25f;
}
// The cosine peaks at 0, 72 and 144 degrees, which makes five petals once mirrored. Between petals
// the radius falls to 0.12, so the disc of 0.3 keeps the centre solid.
bool Flower(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    return r <= 0.3f || r <= 0.62f + 0.5f * std::cos(5.0f * Angle(u, v));
}
// Cubing c narrows the points: the radius is 1.17 at a tip, 0.42 in a valley and just 0.51 halfway
// between.
bool Star(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    const float c = 0.5f + 0.5f * std::cos(5.0f * Angle(u, v));
    return r <= 0.42f + 0.75f * c * c * c;
}
bool Butterfly(float u, float v) {
    return Ellipse(u, v, 0.5f, 0.45f, 0.5f, 0.62f) || Ellipse(u, v, 0.42f, -0.55f, 0.4f, 0.45f) ||
           (u <= 0.14f && std::fabs(v) <= 0.95f);
}
// A solid band with a middle spike and one at u 0.8, which the mirror doubles. Each spike narrows
// from about 0.3 either side at the band to 0.02 at the tip.
bool Crown(float u, float v) {
    if (v >= -0.9f && v <= -0.15f && u <= 1.0f) return true;
    if (v < -0.15f || v > 0.95f) return false;
    const float t = (v + 0.15f) / 1.1f;  // 0 at the band, 1 at the tips
    return u <= 0.3f * (1 - t) + 0.02f || std::fabs(u - 0.8f) <= 0.25f * (1 - t) + 0.02f;
}
bool Tree(float u, float v) {
    if (v < -0.85f) return v >= -1.25f && u <= 0.22f;
    // Three tiers, each 0.75 tall, overlap slightly: the lowest ends at -0.10 and the next starts
    // at -0.15. The factor narrows the higher ones, with half-widths of 0.75, 0.67 and 0.60 at
    // their bases.
    for (float base : {-0.85f, -0.15f, 0.5f}) {
        const float top = base + 0.75f;
        if (v >= base && v <= top && u <= (top - v) * (1.0f - 0.15f * (base + 0.85f))) return true;
    }
    return false;
}
bool House(float u, float v) {
    // The walls with a door cut out of the bottom; the roof below starts at half-width 1.0 and
    // overhangs them.
    if (v >= -1.15f && v <= 0.1f && u <= 0.8f) return !(u <= 0.2f && v <= -0.6f);
    return v > 0.1f && v <= 1.15f && u <= (1.15f - v) * 0.95f;
}
bool Mushroom(float u, float v) {
    if (v >= -0.1f) return Ellipse(u, v, 0.0f, -0.1f, 1.0f, 1.05f);
    return v >= -1.2f && u <= 0.35f;
}
bool Frame(float u, float v) {
    const float m = std::max(u, std::fabs(v) / 1.2f);
    return m <= 1.0f && m >= 0.55f;
}
// Cuts an eye and a mouth out of the disc. The mouth is the part of a ring, radius 0.45 to 0.65,
// that lies below v -0.2.
bool Smiley(float u, float v) {
    if (Radius(u, v) > 1.0f) return false;
    if (Ellipse(u, v, 0.38f, 0.35f, 0.16f, 0.22f)) return false;
    const float r = std::sqrt(u * u + (v + 0.05f) * (v + 0.05f));
    return !(v < -0.2f && r >= 0.45f && r <= 0.65f);
}
bool Rocket(float u, float v) {
    if (v > 0.4f) return v <= 1.25f && u <= (1.25f - v) * 0.55f;
    // The fins start at v -0.2 and widen downward, from half-width 0.45 to 0.99 at v -0.8.
    if (v >= -0.8f) return u <= 0.45f || (v <= -0.2f && u <= 0.45f + (-0.2f - v) * 0.9f);
    return v >= -1.2f && u <= 0.25f;
}
bool Cat(float u, float v) {
    if (Ellipse(u, v, 0.0f, -0.2f, 0.95f, 0.9f)) return !Ellipse(u, v, 0.38f, 0.0f, 0.14f, 0.2f);
    // The ear's two edges close in on each other and meet near v 1.11, before the 1.2 limit is
    // reached.
    return v >= 0.4f && v <= 1.2f && u >= 0.35f && u <= 0.95f - (v - 0.4f) * 0.6f &&
           u >= 0.35f + (v - 0.4f) * 0.25f;
}
bool Temple(float u, float v) {
    if (v >= 0.55f) return v <= 1.2f && u <= (1.2f - v) * 1.55f;
    if (v >= 0.3f) return u <= 1.0f;
    // A middle column and one from u 0.5 to 0.9, so three after mirroring.
    if (v >= -0.9f) return u <= 0.18f || std::fabs(u - 0.7f) <= 0.2f;
    return v >= -1.2f && u <= 1.0f;
}
bool Bars(float u, float v) {
    if (std::fabs(v) > 1.2f || u > 1.0f) return false;
    // Solid up to u of about 0.38 and again from 0.96; the strips at |v| 0.9 and beyond join the
    // pieces.
    const float s = std::cos(u * kPi * 1.5f);
    return s >= -0.2f || std::fabs(v) >= 0.9f;
}
// Two bands follow the same cosine, one centred 0.4 above it and one 0.7 below, which leaves a gap
// 0.35 high.
bool Wave(float u, float v) {
    if (u > 1.0f) return false;
    const float c = 0.5f * std::cos(u * kPi * 1.5f);
    return std::fabs(v - c - 0.4f) <= 0.45f || std::fabs(v - c + 0.7f) <= 0.3f;
}

bool LetterA(float u, float v) {
    return Strokes(u, v, {{0.0f, 1.1f, 0.85f, -1.1f}, {0.0f, -0.15f, 0.45f, -0.15f}});
}
bool LetterH(float u, float v) {
    return Strokes(u, v, {{0.75f, -1.1f, 0.75f, 1.1f}, {0.0f, 0.0f, 0.75f, 0.0f}});
}
bool LetterI(float u, float v) {
    return Strokes(
        u, v, {{0.0f, -1.1f, 0.0f, 1.1f}, {0.0f, 1.1f, 0.6f, 1.1f}, {0.0f, -1.1f, 0.6f, -1.1f}});
}
bool LetterM(float u, float v) {
    return Strokes(u, v, {{0.8f, -1.1f, 0.8f, 1.1f}, {0.8f, 1.1f, 0.0f, 0.0f}});
}
// The 0.8 divides u squared, not u, so the outer half-width is 0.94 and the hole's is 0.54.
bool LetterO(float u, float v) {
    const float r = std::sqrt(u * u / 0.8f + (v / 1.15f) * (v / 1.15f));
    return r <= 1.05f && r >= 0.6f;
}
bool LetterT(float u, float v) {
    return Strokes(u, v, {{0.0f, 1.1f, 0.9f, 1.1f}, {0.0f, 1.1f, 0.0f, -1.1f}});
}
bool LetterU(float u, float v) {
    return Strokes(u, v,
                   {{0.75f, 1.1f, 0.75f, -0.5f},
                    {0.75f, -0.5f, 0.35f, -1.05f},
                    {0.35f, -1.05f, 0.0f, -1.05f}});
}
bool LetterV(float u, float v) {
    return Strokes(u, v, {{0.9f, 1.1f, 0.0f, -1.1f}});
}
bool LetterW(float u, float v) {
    // Thinner strokes than the default, as this half holds two slanted ones side by side.
    return Strokes(u, v, {{0.95f, 1.1f, 0.5f, -1.1f}, {0.5f, -1.1f, 0.0f, 0.3f}}, 0.26f);
}
bool LetterX(float u, float v) {
    return Strokes(u, v, {{0.85f, 1.1f, 0.0f, 0.0f}, {0.85f, -1.1f, 0.0f, 0.0f}});
}
bool LetterY(float u, float v) {
    return Strokes(u, v, {{0.9f, 1.1f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, -1.1f}});
}

}  // namespace

const std::vector<Figure>& FigureCatalogue() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Figure> figures = {
        {"diamond", Diamond, false},
        {"disc", Disc, false},
        {"ring", Ring, true},
        {"heart", Heart, false},
        {"pyramid", Pyramid, false},
        {"arrow", Arrow, false},
        {"plus", Plus, true},
        {"saltire", Saltire, true},
        {"hourglass", Hourglass, false},
        {"bowtie", BowTie, false},
        {"flower", Flower, false},
        {"star", Star, false},
        {"butterfly", Butterfly, false},
        {"crown", Crown, true},
        {"tree", Tree, false},
        {"house", House, false},
        {"mushroom", Mushroom, false},
        {"frame", Frame, true},
        {"smiley", Smiley, true},
        {"rocket", Rocket, false},
        {"cat", Cat, false},
        {"temple", Temple, true},
        {"bars", Bars, true},
        {"wave", Wave, true},
        {"letter-A", LetterA, true},
        {"letter-H", LetterH, true},
        {"letter-I", LetterI, true},
        {"letter-M", LetterM, true},
        {"letter-O", LetterO, true},
        {"letter-T", LetterT, true},
        {"letter-U", LetterU, true},
        {"letter-V", LetterV, true},
        {"letter-W", LetterW, true},
        {"letter-X", LetterX, true},
        {"letter-Y", LetterY, true},
    };
    return figures;
}

}  // namespace tessera
