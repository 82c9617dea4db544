/*
 * Shortens a camera step by casting rays from the view rectangle. Move places the four corners,
 * tests each with a ray from the centre, then cuts the horizontal and vertical parts separately.
 * The corner flags last between calls and tell the edge rays which ends to inset. CameraSize must
 * be set before Move, as the corners and the ray spacing come from it.
 */
#include "game/camera/follow/move_in_collider_boundaries.h"

#include <algorithm>
#include <cmath>

#include "engine/math/ray.h"
#include "engine/physics/physics_3d.h"

namespace tavlin {

engine::Vector3 MoveInColliderBoundaries::Move(engine::Vector3 center, engine::Vector3 step) {
    UpdateOrigins(center);
    float h = axis_.H(step), v = axis_.V(step);
    CameraCollisionState& c = collisions;
    TestCorner(center, origins.BottomLeft, -1, -1, c.VBottomLeft, c.HBottomLeft, h, v);
    TestCorner(center, origins.BottomRight, 1, -1, c.VBottomRight, c.HBottomRight, h, v);
    TestCorner(center, origins.TopLeft, -1, 1, c.VTopLeft, c.HTopLeft, h, v);
    TestCorner(center, origins.TopRight, 1, 1, c.VTopRight, c.HTopRight, h, v);
    // Both cuts cast from the corners as they stood before the step, so the vertical cut takes no
    // account of the horizontal movement.
    if (h != 0) h = CutHorizontal(h);
    if (v != 0) v = CutVertical(v);
    return axis_.VectorHVD(h, v, axis_.D(step));
}

void MoveInColliderBoundaries::UpdateOrigins(engine::Vector3 center) {
    const float h = axis_.H(center), v = axis_.V(center), d = axis_.D(center);
    const float hw = CameraSize.x / 2, hh = CameraSize.y / 2;
    origins.TopRight = axis_.VectorHVD(h + hw, v + hh, d);
    origins.TopLeft = axis_.VectorHVD(h - hw, v + hh, d);
    origins.BottomRight = axis_.VectorHVD(h + hw, v - hh, d);
    origins.BottomLeft = axis_.VectorHVD(h - hw, v - hh, d);
}

void MoveInColliderBoundaries::TestCorner(engine::Vector3 center, engine::Vector3 corner, float signH, float signV,
                                          bool& flagV, bool& flagH, float& stepH, float& stepV) {
    const engine::Vector3 toCorner = corner - center;
    const float distance = toCorner.magnitude();
    engine::RaycastHit hit;
    if (!(distance > 0) ||
        !engine::Physics3D::Raycast(engine::Ray(center, toCorner), hit, distance + 0.01f + kCornerReach, CollisionMask,
                                    true)) {
        flagV = flagH = false;
        return;
    }
    // The larger part of the normal decides which axis the boundary blocks; an exact 45 degree
    // slope counts as a floor or ceiling.
    if (std::fabs(axis_.H(hit.normal)) <= std::fabs(axis_.V(hit.normal))) {
        // A corner takes one flag at a time: the first axis found stays until a ray misses and
        // clears both.
        if (!flagH) flagV = true;
        // An axis at rest gets a small step so that its cut runs and corrects the gap: a floor
        // 0.15 below the bottom edge turns -0.1 into 0.05 upwards. Once the step is non-zero,
        // later corners leave it alone.
        if (stepV == 0) stepV = kNudge * signV;
    } else {
        if (!flagV) flagH = true;
        if (stepH == 0) stepH = kNudge * signH;
    }
}

float MoveInColliderBoundaries::CutHorizontal(float step) const {
    const bool right = step > 0;
    // The rays reach one skin further than the step. For a step of 0.5, a hit at 0.6 leaves 0.4,
    // and a hit at 0.1 gives -0.1, which backs the view away.
    const float length = std::fabs(step) + kSkin;
    const float free = Shortest(right ? origins.BottomRight : origins.BottomLeft, axis_.VectorHV(0, 1),
                                TotalHorizontalRays, CameraSize.y,
                                right ? collisions.VBottomRight : collisions.VBottomLeft,
                                right ? collisions.VTopRight : collisions.VTopLeft, axis_.VectorHV(right ? 1 : -1, 0),
                                length);
    // The edge stops the skin short of the boundary.
    return free < 0 ? step : (right ? 1 : -1) * (free - kSkin);
}

float MoveInColliderBoundaries::CutVertical(float step) const {
    const bool up = step > 0;
    const float length = std::fabs(step) + kSkin;
    const float free = Shortest(up ? origins.TopLeft : origins.BottomLeft, axis_.VectorHV(1, 0), TotalVerticalRays,
                                CameraSize.x, up ? collisions.HTopLeft : collisions.HBottomLeft,
                                up ? collisions.HTopRight : collisions.HBottomRight, axis_.VectorHV(0, up ? 1 : -1),
                                length);
    return free < 0 ? step : (up ? 1 : -1) * (free - kSkin);
}

float MoveInColliderBoundaries::Shortest(engine::Vector3 from, engine::Vector3 spread, int rays, float along,
                                         bool insetFirst, bool insetLast, engine::Vector3 direction,
                                         float limit) const {
    // At least two rays cover both corners and keep the divisor above zero. Three rays along an
    // edge of 10 start at 0, 5 and 10.
    const int n = std::max(rays, 2);
    const float spacing = along / static_cast<float>(n - 1);
    // The value -1 means no hit, and the callers then keep the whole step.
    float best = -1;
    engine::RaycastHit hit;
    for (int i = 0; i < n; ++i) {
        float offset = static_cast<float>(i) * spacing;
        // A corner resting on a boundary across the other axis would otherwise meet that boundary.
        if (i == 0 && insetFirst) offset += kSkin;
        if (i == n - 1 && insetLast) offset -= kSkin;
        if (engine::Physics3D::Raycast(engine::Ray(from + spread * offset, direction), hit, limit, CollisionMask, true) &&
            (best < 0 || hit.distance < best))
            best = hit.distance;
    }
    return best;
}

}  // namespace tavlin
