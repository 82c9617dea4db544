/*
 * The longer scalar helpers: rounding, conversion to int, angles in degrees and damped movement.
 * The angle functions first reduce the difference to the short way round and then work as on plain
 * numbers, so their results aren't wrapped back into 0..360. The damping functions keep their
 * state in the caller's velocity, which must be passed back unchanged on the next step.
 */
#include "engine/math/mathf.h"

namespace engine {
namespace {

// Float to int with saturation; the plain cast is undefined outside the int range.
int SaturatingToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2147483647 has no exact float, so the test is against 2^31 itself. The lower limit -2^31 is
    // exact and still fits, hence the strict comparison below.
    if (f >= 2147483648.f) return std::numeric_limits<int>::max();
    if (f < -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

}  // namespace

float Mathf::Round(float f) {
    if (!std::isfinite(f)) return f;
    float r = std::round(f);  // halves away from zero
    // Halving first makes the tie go away: 2.5 becomes 1.25, rounds to 1 and doubles to 2, while
    // 1.5 becomes 0.75 and ends at 2.
    if (std::fabs(f - std::trunc(f)) == 0.5f) r = 2.f * std::round(f * 0.5f);
    return r;
}

int Mathf::RoundToInt(float f) { return SaturatingToInt(Round(f)); }
int Mathf::FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which the next
    // line turns into -20.
    float delta = Repeat(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Returns the caller's own target value, so 350 to 10 ends at 10 and not at 370. A partial
    // step can pass 360: with maxDelta 15 it gives 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return a + delta * Clamp01(t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    // target is moved nearer when maxSpeed limits the change, so the real one is kept for the
    // overshoot test.
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    // Needs the old velocity, so it comes before the update. From 0 to 10 at rest, with smoothTime
    // 1, deltaTime 0.1 and no speed limit, change is -10, temp -2 and k about 0.819, giving
    // velocity 3.28 and output 0.17.
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float output = target + (change + temp) * k;
    // Passing the goal (or sitting on it) ends the move there.
    if ((goal - current > 0) == (output > goal)) {
        output = goal;
        velocity = 0;
    }
    return output;
}

namespace {
template <class V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    V goal = target;
    V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * k;
    V output = target + (change + temp) * k;
    // A positive dot product means output lies beyond the goal as seen from current, the vector
    // form of the overshoot test.
    if (V::Dot(goal - current, output - goal) > 0) {
        output = goal;
        velocity = V{};
    }
    return output;
}
}  // namespace

Vector2 Mathf::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                          float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Mathf::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                          float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Moves the target to the equivalent angle nearest to current: from 350, a target of 10
    // becomes 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
