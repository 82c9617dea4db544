#pragma once
// The easing table shared by tweens and game code, in the game's own numbering (saved data
// and authored fields carry these numbers). Every ease is f(start, end, t) with t in [0, 1]:
// f(0) = start and f(1) = end, except punch, a kick toward end that settles back on start.
namespace engine {

enum class EaseType : int {
    easeInQuad = 0,
    easeOutQuad = 1,
    easeInOutQuad = 2,
    easeInCubic = 3,
    easeOutCubic = 4,
    easeInOutCubic = 5,
    easeInQuart = 6,
    easeOutQuart = 7,
    easeInOutQuart = 8,
    easeInQuint = 9,
    easeOutQuint = 10,
    easeInOutQuint = 11,
    easeInSine = 12,
    easeOutSine = 13,
    easeInOutSine = 14,
    easeInExpo = 15,
    easeOutExpo = 16,
    easeInOutExpo = 17,
    easeInCirc = 18,
    easeOutCirc = 19,
    easeInOutCirc = 20,
    linear = 21,
    spring = 22,
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29,
    easeOutElastic = 30,
    easeInOutElastic = 31,
    punch = 32,
};

inline constexpr int kEaseTypeCount = 33;

// The eased fraction of an ease over [0, 1]: f(start, end, t) = start + (end - start) * g(t).
using UnitEase = float (*)(float t);
// Unknown numbers fall back to linear, so a bad authored value still moves.
UnitEase GetUnitEase(EaseType type);

float EaseUnit(EaseType type, float t);
float Ease(EaseType type, float start, float end, float t);
inline float Ease(int type, float start, float end, float t) {
    return Ease(static_cast<EaseType>(type), start, end, t);
}

}  // namespace engine
