// Small value types shared by the engine and the game: vectors, rotations, colours.
#pragma once

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 Scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// `t` is not clamped: 0 gives `a`, and 1.5 goes half the distance past `b`.
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

// Unit quaternion; rotations compose as parent * child.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    // Euler angles in radians, applied Z, then X, then Y (the engine's convention).
    static Quat FromEuler(float ex, float ey, float ez);
    Vec3 ToEulerDegrees() const;
    // The right operand turns first: `(a * b).Rotate(v)` matches `a.Rotate(b.Rotate(v))` up to
    // rounding.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // The conjugate, which is the inverse only at unit length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Vec3 Rotate(const Vec3& v) const;
    // An exact test: a rotation that is merely close to identity, or has `w` at -1, does not pass.
    bool IsIdentity() const { return x == 0 && y == 0 && z == 0 && w == 1; }
    friend bool operator==(const Quat&, const Quat&) = default;
};

inline Quat Quat::FromEuler(float ex, float ey, float ez) {
    auto axis = [](float a, float ax, float ay, float az) {
        float s = std::sin(a * 0.5f);
        return Quat{ax * s, ay * s, az * s, std::cos(a * 0.5f)};
    };
    // The rightmost factor acts first, which gives the order Z, X, Y.
    return axis(ey, 0, 1, 0) * axis(ex, 1, 0, 0) * axis(ez, 0, 0, 1);
}

inline Vec3 Quat::Rotate(const Vec3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    auto cross = [](const Vec3& a, const Vec3& b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    // A quarter turn about Y takes (0, 0, 1) to (1, 0, 0): `t` is (1.414, 0, 0), `t * w` adds (1,
    // 0, 0) and the last cross product adds (0, 0, -1).
    Vec3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

// Undoes `FromEuler`, but answers in degrees where that takes radians.
inline Vec3 Quat::ToEulerDegrees() const {
    constexpr float kDeg = 57.29578f;
    float sinX = 2 * (w * x - y * z);
    // Rounding can push `sinX` just past 1, where `asin` gives NaN, so it is pinned to a quarter
    // turn.
    float ex = std::fabs(sinX) >= 1 ? std::copysign(1.5707964f, sinX) : std::asin(sinX);
    float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    return {ex * kDeg, ey * kDeg, ez * kDeg};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
