#pragma once
// Signed distances of the few shapes the game's icons are made of, in the icon's own units (a
// square from 0 to 1, y down): negative inside, positive outside. Shapes join by min, cut by max
// with the negated cutter, so an icon is a small expression of these.
#include <algorithm>
#include <cmath>

namespace tessera::tools::glyph {

struct P {
    double x = 0, y = 0;
};

inline P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
inline double Length(P p) {
    return std::hypot(p.x, p.y);
}
inline double Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
// `p` turned by `degrees` clockwise about `centre` (y down).
inline P Turn(P p, P centre, double degrees) {
    const double a = degrees * 3.14159265358979 / 180.0;
    const P d = p - centre;
    return {centre.x + d.x * std::cos(a) + d.y * std::sin(a),
            centre.y - d.x * std::sin(a) + d.y * std::cos(a)};
}

inline double Union(double a, double b) {
    return std::min(a, b);
}
inline double Cut(double shape, double cutter) {
    return std::max(shape, -cutter);
}

inline double Circle(P p, P centre, double radius) {
    return Length(p - centre) - radius;
}
// A ring of `width` about the circle of `radius`.
inline double Ring(P p, P centre, double radius, double width) {
    return std::abs(Length(p - centre) - radius) - width / 2;
}
// A box of half sizes `half` with corners rounded by `round`.
inline double Box(P p, P centre, P half, double round = 0) {
    const P d{std::abs(p.x - centre.x) - half.x + round, std::abs(p.y - centre.y) - half.y + round};
    const P outside{std::max(d.x, 0.0), std::max(d.y, 0.0)};
    return Length(outside) + std::min(std::max(d.x, d.y), 0.0) - round;
}
// A stroke from `a` to `b` of `width` with round ends.
inline double Stroke(P p, P a, P b, double width) {
    const P pa = p - a, ba = b - a;
    const double h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0, 1.0);
    return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - width / 2;
}
// A triangle, its corners rounded by `round`.
inline double Triangle(P p, P a, P b, P c, double round = 0) {
    auto edge = [&](P u, P v) {
        const P e = v - u, w = p - u;
        const double h = std::clamp(Dot(w, e) / Dot(e, e), 0.0, 1.0);
        return P{w.x - e.x * h, w.y - e.y * h};
    };
    const P da = edge(a, b), db = edge(b, c), dc = edge(c, a);
    const double d = std::sqrt(std::min({Dot(da, da), Dot(db, db), Dot(dc, dc)}));
    const auto side = [&](P u, P v) {
        return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    const double s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return (inside ? -d : d) - round;
}
// The part of a ring between `fromDegrees` and `toDegrees`, clockwise from the right (y down),
// with round ends.
inline double Arc(P p, P centre, double radius, double width, double fromDegrees,
                  double toDegrees) {
    const double kPi = 3.14159265358979;
    double angle = std::atan2(p.y - centre.y, p.x - centre.x) * 180 / kPi;
    auto within = [&](double a) {
        double span = std::fmod(toDegrees - fromDegrees + 720, 360);
        double at = std::fmod(a - fromDegrees + 720, 360);
        return at <= span;
    };
    if (within(angle)) return Ring(p, centre, radius, width);
    auto end = [&](double degrees) {
        const double r = degrees * kPi / 180;
        return P{centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
    };
    return std::min(Length(p - end(fromDegrees)), Length(p - end(toDegrees))) - width / 2;
}

}  // namespace tessera::tools::glyph
