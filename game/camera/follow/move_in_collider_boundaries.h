#pragma once
// MoveInColliderBoundaries: cuts the camera's step so that the view stops short of the 3D
// colliders on a layer mask. Rays leave the view's leading edge in the direction of the step;
// corner rays from the view's centre tell which corners already rest against a boundary, so
// that a floor under the view does not stop it moving sideways.
#include <cstdint>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/camera/follow/camera_collision.h"
#include "game/camera/follow/camera_utils.h"

namespace tavlin {

class MoveInColliderBoundaries {
public:
    static constexpr float kSkin = 0.2f;        // the gap kept to a boundary
    static constexpr float kCornerReach = 0.5f; // how far past a corner a boundary still counts
    static constexpr float kNudge = 0.1f;       // the step tried towards a boundary a corner rests on

    int TotalHorizontalRays = 3;
    int TotalVerticalRays = 3;
    uint32_t CollisionMask = 0xFFFFFFFFu;
    engine::Vector2 CameraSize;                 // the view, world units
    RaycastOrigins origins;
    CameraCollisionState collisions;

    explicit MoveInColliderBoundaries(AxisMap axis = {}) : axis_(axis) {}
    void SetAxis(AxisMap axis) { axis_ = axis; }

    // The step the camera at `center` may take of `step` (the depth part passes through).
    engine::Vector3 Move(engine::Vector3 center, engine::Vector3 step);

private:
    void UpdateOrigins(engine::Vector3 center);
    // A corner ray: sets or clears the corner's flags and may give a nudge on an axis still at rest.
    void TestCorner(engine::Vector3 center, engine::Vector3 corner, float signH, float signV, bool& flagV, bool& flagH,
                    float& stepH, float& stepV);
    float CutHorizontal(float step) const;
    float CutVertical(float step) const;
    // The shortest free distance along `direction` from the rays of one edge; `limit` when none hits.
    float Shortest(engine::Vector3 from, engine::Vector3 spread, int rays, float along, bool insetFirst, bool insetLast,
                   engine::Vector3 direction, float limit) const;

    AxisMap axis_;
};

}  // namespace tavlin
