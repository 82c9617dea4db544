#pragma once
// The small functions the follow camera and its extensions share: easing, remapping, the view
// size in world units, smooth approaches, and the mapping of the camera's screen axes (H, V)
// and depth axis (D) onto world axes.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
}

namespace tavlin {

enum class EaseType { EaseInOut = 0, EaseOut = 1, EaseIn = 2, Linear = 3 };

// XY: H = x, V = y, D = z; XZ: H = x, V = z, D = y; YZ: H = z, V = y, D = x. The stages use XY.
enum class MovementAxis { XY = 0, XZ = 1, YZ = 2 };

// The five mappings a camera and each extension keep, built from the camera's axis.
struct AxisMap {
    MovementAxis axis = MovementAxis::XY;

    float H(engine::Vector3 p) const { return axis == MovementAxis::YZ ? p.z : p.x; }
    float V(engine::Vector3 p) const { return axis == MovementAxis::XZ ? p.z : p.y; }
    float D(engine::Vector3 p) const {
        return axis == MovementAxis::XY ? p.z : (axis == MovementAxis::XZ ? p.y : p.x);
    }
    engine::Vector3 VectorHV(float h, float v) const { return VectorHVD(h, v, 0); }
    engine::Vector3 VectorHVD(float h, float v, float d) const {
        switch (axis) {
            case MovementAxis::XZ: return {h, d, v};
            case MovementAxis::YZ: return {d, v, h};
            default: return {h, v, d};
        }
    }
};

struct Utils {
    // t is shaped first and the shaped value clamped to [0, 1], so t a little above 1 can land
    // short of the end with the curved shapes.
    static float EaseFromTo(float start, float end, float t, EaseType easeType = EaseType::EaseInOut);
    // (value - from1) / (to1 - from1) * (to2 - from2) + from2, clamped to [from2, to2].
    static float Remap(float value, float from1, float to1, float from2, float to2);
    // The view's width and height in world units at that distance (zero for a degenerate
    // orthographic size).
    static engine::Vector2 GetScreenSizeInWorldCoords(const engine::Camera& camera, float distance);
    static engine::Vector3 SmoothApproach(engine::Vector3 pastPosition, engine::Vector3 pastTargetPosition,
                                          engine::Vector3 targetPosition, float speed, float deltaTime);
    // Ties go to the even multiple.
    static float AlignToGrid(float value, float step);
    static bool AreNearlyEqual(float a, float b, float tolerance) { return (a > b ? a - b : b - a) < tolerance; }

    // The critically damped approach the zoom and influence zones and the forward focus use, with
    // no speed limit. A smoothing time of 0 (or less) means "at once"; a step of no time changes
    // nothing. An overshoot lands on the target with velocity 0.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
};

}  // namespace tavlin
