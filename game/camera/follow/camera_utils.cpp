/*
 * Supplies the maths for easing, remapping, measuring the view and approaching a target. The
 * functions keep no state of their own; SmoothDamp updates a velocity that its caller must hold
 * between steps.
 */
#include "game/camera/follow/camera_utils.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/camera.h"

namespace tavlin {

float Utils::EaseFromTo(float start, float end, float t, EaseType easeType) {
    constexpr float halfPi = engine::Mathf::PI / 2;
    switch (easeType) {
        // At t = 0.25 this gives 0.0625 * 2.5 = 0.156, but at t = 1.1 it falls back to 0.968.
        case EaseType::EaseInOut: t = t * t * (3 - 2 * t); break;
        case EaseType::EaseOut: t = std::sin(t * halfPi); break;
        case EaseType::EaseIn: t = 1 - std::cos(t * halfPi); break;
        case EaseType::Linear: break;
    }
    return engine::Mathf::Lerp(start, end, t);
}

float Utils::Remap(float value, float from1, float to1, float from2, float to2) {
    // from1 and to1 must differ, since their difference is the divisor.
    const float v = (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    // The bounds are put in order first, so a falling range works: 2 from 0..10 onto 1..0 gives
    // 0.8.
    return engine::Mathf::Clamp(v, from2 < to2 ? from2 : to2, from2 < to2 ? to2 : from2);
}

engine::Vector2 Utils::GetScreenSizeInWorldCoords(const engine::Camera& camera, float distance) {
    if (!camera.orthographic) {
        // Half the view angle spans half the height: 60 degrees at distance 10 gives a height of
        // about 11.55.
        const float height = 2 * std::fabs(distance) * std::tan(camera.fieldOfView * engine::Mathf::Deg2Rad / 2);
        return {height * camera.aspect(), height};
    }
    if (camera.orthographicSize <= 0.001f) return {0, 0};
    const float nearZ = camera.nearClipPlane;
    const engine::Vector3 p00 = camera.ViewportToWorldPoint({0, 0, nearZ});
    const engine::Vector3 p10 = camera.ViewportToWorldPoint({1, 0, nearZ});
    const engine::Vector3 p11 = camera.ViewportToWorldPoint({1, 1, nearZ});
    return {engine::Vector3::Distance(p00, p10), engine::Vector3::Distance(p10, p11)};
}

engine::Vector3 Utils::SmoothApproach(engine::Vector3 pastPosition, engine::Vector3 pastTargetPosition,
                                      engine::Vector3 targetPosition, float speed, float deltaTime) {
    const float k = speed * deltaTime;
    // k must not be zero. With k = 1, a target moving from 0 to 1 and a past position of 0, v is 1
    // and the result is about 0.37.
    const engine::Vector3 v = (targetPosition - pastTargetPosition) / k;
    return targetPosition - v + (pastPosition - pastTargetPosition + v) * std::exp(-k);
}

float Utils::AlignToGrid(float value, float step) { return engine::Mathf::Round(value / step) * step; }

float Utils::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (smoothTime <= 0) {
        velocity = 0;
        return target;
    }
    if (!(deltaTime > 0)) return current;
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float result = target + (change + temp) * k;
    // Past the target: land on it.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace tavlin
