#pragma once
// Small value types shared by every engine module. World units: y grows upwards; screen and UI
// pixel units: y grows downwards from the top left corner.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
};

inline float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color Rgb(int r, int g, int b, float a = 1) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a};
    }
    friend Color operator*(Color c, Color d) {
        return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a};
    }
    friend bool operator==(Color, Color) = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    friend bool operator==(Rect, Rect) = default;
};

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A 2D affine transform (rotation, scale, translation) with a depth carried alongside: nodes
// are drawn in 2D, z only orders them.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // linear part: x' = a*x + c*y, y' = b*x + d*y
    float tx = 0, ty = 0, tz = 0;
    static Affine2 Make(Vec3 position, Vec3 scale, float rotationDegrees) {
        // Most nodes never turn: skip the trigonometry for them.
        if (rotationDegrees == 0)
            return {scale.x, 0, 0, scale.y, position.x, position.y, position.z};
        const float r = rotationDegrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y,
                position.x,   position.y,   position.z};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec3 Origin() const { return {tx, ty, tz}; }
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        const float inv = det != 0 ? 1.0f / det : 0.0f;
        Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0, -tz};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    float ScaleX() const { return std::hypot(a, b); }
    float ScaleY() const { return std::hypot(c, d); }
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    friend Affine2 operator*(const Affine2& p, const Affine2& q) {  // apply q, then p
        return {p.a * q.a + p.c * q.b,
                p.b * q.a + p.d * q.b,
                p.a * q.c + p.c * q.d,
                p.b * q.c + p.d * q.d,
                p.a * q.tx + p.c * q.ty + p.tx,
                p.b * q.tx + p.d * q.ty + p.ty,
                p.tz + q.tz};
    }
};

}  // namespace engine
