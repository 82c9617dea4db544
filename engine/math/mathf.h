#pragma once
// Scalar helpers in the game's own terms. Angles are degrees except in the raw trigonometry
// (Sin, Cos, Tan, Asin, Acos, Atan, Atan2), which works in radians like <cmath>: callers
// convert with Deg2Rad / Rad2Deg.
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The float's machine epsilon, 1.19e-7.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();  // smallest positive float

    static float Abs(float f) { return std::fabs(f); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static float Sin(float rad) { return std::sin(rad); }
    static float Cos(float rad) { return std::cos(rad); }
    static float Tan(float rad) { return std::tan(rad); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    // Radians, in (-PI, PI].
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // +1 for zero and positive values (also -0), -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0 ? 1.f : -1.f; }

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) { return Vector2::ClampMagnitude(v, maxLength); }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) { return Vector3::ClampMagnitude(v, maxLength); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // Smooth Hermite step from `from` to `to` as t goes 0..1.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.f * t * t * t + 3.f * t * t;
        return to * t + from * (1.f - t);
    }

    // True when a and b differ by less than max(1e-6 * max(|a|, |b|), 8 * Epsilon).
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
    }

    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.f, length);
    }
    // t bouncing between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.f);
        return length - std::fabs(t - length);
    }

    // Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2.
    static float Round(float f);
    // The int conversions saturate at the int range; NaN gives 0.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float LerpAngle(float a, float b, float t);

    // Critically damped approach of target over about smoothTime seconds: w = 2/T, x = w*dt,
    // k = 1/(1 + x + 0.48x^2 + 0.235x^3); the change is limited to maxSpeed*T and an overshoot
    // lands on the target with velocity 0. A smoothTime below 1e-4 s is taken as 1e-4 s.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    // The same over this frame's Time::deltaTime.
    template <class T>
    static T SmoothDamp(T current, T target, T& velocity, float smoothTime, float maxSpeed = Infinity) {
        return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
    }
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
};

}  // namespace engine
