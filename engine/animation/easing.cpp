/*
 * Maps a linear fraction to an eased one through a table of plain functions indexed by EaseType.
 * Apart from rounding, the curves run from 0 at t = 0 to 1 at t = 1, except Punch, which returns
 * to 0. Nothing clamps t on the way in: outside [0, 1] some functions hold an end value and others
 * extrapolate.
 */
#include "engine/animation/easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float InQuad(float t) { return t * t; }
// The out form is the in form turned round, 1 - In(1 - t); here that simplifies to t * (2 - t).
float OutQuad(float t) { return t * (2 - t); }
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { float u = 1 - t; return 1 - u * u * u; }
float InOutCubic(float t) {
    // The factor makes this half end at 0.5: 4 * 0.125. The quartic and quintic need 8 and 16 for
    // the same reason.
    if (t < 0.5f) return 4 * t * t * t;
    float u = 1 - t;
    return 1 - 4 * u * u * u;
}

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) { float u = 1 - t; return 1 - u * u * u * u; }
float InOutQuart(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    float u = 1 - t;
    return 1 - 8 * u * u * u * u;
}

float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) { float u = 1 - t; return 1 - u * u * u * u * u; }
float InOutQuint(float t) {
    if (t < 0.5f) return 16 * t * t * t * t * t;
    float u = 1 - t;
    return 1 - 16 * u * u * u * u * u;
}

// Sines are pinned at the ends: cos(pi/2) is not exactly 0 in floats.
float InSine(float t) { return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return t >= 1 ? 1 : std::sin(t * kPi / 2); }
float InOutSine(float t) { return t >= 1 ? 1 : (1 - std::cos(kPi * t)) / 2; }

// 2^(10(t - 1)) never reaches 0 at t = 0; the ends are exact.
float InExpo(float t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
// Without the pin, t = 1 would give 1 - 2^-10, about 0.999.
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
float InOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Both halves give 0.5 at the middle, so the curve has no jump there.
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
}

// fmax keeps the root's argument from going negative when t passes 1, which would give NaN.
float InCirc(float t) { return 1 - std::sqrt(std::fmax(0.f, 1 - t * t)); }
float OutCirc(float t) { float u = t - 1; return std::sqrt(std::fmax(0.f, 1 - u * u)); }
float InOutCirc(float t) {
    if (t < 0.5f) return (1 - std::sqrt(std::fmax(0.f, 1 - 4 * t * t))) / 2;
    float u = 2 - 2 * t;
    return (std::sqrt(std::fmax(0.f, 1 - u * u)) + 1) / 2;
}

float Linear(float t) { return t; }

// A damped oscillation around the end: overshoots about 13 % once, then settles; the (1 - t)
// factor lands it exactly on the end.
float Spring(float t) {
    if (t >= 1) return 1;
    return 1 - std::exp(-5 * t) * std::cos(3 * kPi * t) * (1 - t);
}

float OutBounce(float t) {
    // n is d squared, so the first parabola reaches 1 exactly at t = 1/d. Each later arc is the
    // same parabola moved sideways and raised so that it starts and ends at 1: the second spans
    // 0.5/d either side of its centre, where n * t * t adds 0.25 to 0.75.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    if (t >= 1) return 1;
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) {
    // Each half squeezes a full bounce into half the time and height: t = 0.25 reads
    // OutBounce(0.5) = 0.765625 and gives about 0.117.
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

// Overshoot of about 10 % for the single-sided backs.
constexpr float kBack = 1.70158f;
// Dips below 0 before rising; t = 0.5 gives about -0.088.
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    // Halving the curve would halve the overshoot as well; the larger constant brings it back to
    // about 10 %.
    constexpr float c = kBack * 1.525f;
    if (t < 0.5f) {
        float s = 2 * t;
        return s * s * ((c + 1) * s - c) / 2;
    }
    float s = 2 * t - 2;
    return (s * s * ((c + 1) * s + c) + 2) / 2;
}

// Period 0.3 of the whole run (0.45 for in-out), amplitude 1.
float InElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float OutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The 0.75 offset starts the sine at -1, so the formula itself begins at 0; at t = 1 a small
    // remainder would be left without the pin.
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}
float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float w = 2 * kPi / 4.5f;
    // At t = 0.5 the sine is -1 in both halves, and each gives 0.5.
    if (t < 0.5f) return -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * w)) / 2;
    return std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * w) / 2 + 1;
}

// A kick: out to about 0.8 of the way within the first tenth, then a decaying wobble back
// to rest at the start.
float Punch(float t) {
    if (t <= 0 || t >= 1) return 0;
    float u = 1 - t;
    // The first peak is at t = 0.1, where the sine is 1 and the decay 0.81.
    return std::sin(5 * kPi * t) * u * u;
}

// Indexed by EaseType.
constexpr UnitEase kTable[kEaseTypeCount] = {
    InQuad,    OutQuad,     InOutQuad,              //
    InCubic,   OutCubic,    InOutCubic,             //
    InQuart,   OutQuart,    InOutQuart,             //
    InQuint,   OutQuint,    InOutQuint,             //
    InSine,    OutSine,     InOutSine,              //
    InExpo,    OutExpo,     InOutExpo,              //
    InCirc,    OutCirc,     InOutCirc,              //
    Linear,    Spring,                              //
    InBounce,  OutBounce,   InOutBounce,            //
    InBack,    OutBack,     InOutBack,              //
    InElastic, OutElastic,  InOutElastic,           //
    Punch,
};

}  // namespace

UnitEase GetUnitEase(EaseType type) {
    int i = static_cast<int>(type);
    // A value outside the table falls back to Linear, so the returned pointer can be called
    // without a null check.
    return i >= 0 && i < kEaseTypeCount ? kTable[i] : Linear;
}

float EaseUnit(EaseType type, float t) { return GetUnitEase(type)(t); }

float Ease(EaseType type, float start, float end, float t) {
    // Overshoot carries through: from 10 to 20, an eased 1.1 gives 21, beyond the end.
    return start + (end - start) * GetUnitEase(type)(t);
}

}  // namespace engine
