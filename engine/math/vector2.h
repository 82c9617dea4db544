/*
 * A plain pair of floats passed by value, with arithmetic, lengths, interpolation and angles for
 * 2D work. Binary operators return new values, while the compound assignments change the left
 * side. Normalizing and angle measuring return zero for very short input, but operator/ divides
 * unchecked. Angles come out in degrees, and the signed one takes y as up.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0;  // world units, or pixels for screen points
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // At or under 1e-5 the result is the zero vector, so the length that comes out is 0 or
        // about 1 and a zero length is never divided by.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // With no clamp, t outside 0 to 1 extrapolates: between 0 and 10, t = 1.5 gives 15 where Lerp
    // stops at 10.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Arrival returns target itself, so a caller stepping repeatedly can test with ==. From
        // (0, 0) to (3, 4) with maxDelta 2, m is 5 and the step is (1.2, 1.6). A negative maxDelta
        // moves away from target, and there the m == 0 test prevents 0/0.
        if (m <= maxDelta || m == 0) return target;
        return current + d / m * maxDelta;
    }
    // The vector shortened to maxLength when longer.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        // Comparing squares saves the root when nothing is cut. (3, 4) limited to 2.5 has sq 25
        // against 6.25, so it is scaled by 0.5 to (1.5, 2).
        float sq = v.sqrMagnitude();
        if (sq <= maxLength * maxLength) return v;
        return v * (maxLength / std::sqrt(sq));
    }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    // Counter-clockwise quarter turn.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // The normal must have unit length, or the removed part is scaled wrongly. (1, -1) against (0,
    // 1) has dot -1 and gives (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - normal * (2.f * Dot(direction, normal));
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0;
        float c = Dot(from, to) / denom;
        // Rounding can push c slightly past 1 for parallel vectors, and acos would then return
        // NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29578f;
    }
    // Signed angle in degrees, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product gives the turning side. Zero counts as positive, so exactly
        // opposite vectors give 180 rather than -180.
        float sign = from.x * to.y - from.y * to.x >= 0 ? 1.f : -1.f;
        return Angle(from, to) * sign;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
