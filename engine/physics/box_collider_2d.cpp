/*
 * Turns a box collider's size and offset into four world corners and adds them to the geometry as
 * one polygon. The build carries two half-axis vectors through the transform, so turning, scaling
 * and mirroring need no separate steps. Values out of range end the build with a refusal, while
 * sides that are too short are lengthened with a warning.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_geometry.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildGeometry(ColliderGeometry& g) const {
    const Transform* t = transform();
    Vector2 half{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    constexpr const char* kOutOfRange = "has a size or offset that is not a number or out of range; it is left out";
    if (!InShapeRange(half) || !InShapeRange(offset())) return Report(kOutOfRange, true);
    // Centre and half axes in the world: turned, scaled and mirrored with the transform.
    Vector3 c = t->TransformPoint({offset().x, offset().y, 0});
    Vector3 u3 = t->TransformVector({half.x, 0, 0}), v3 = t->TransformVector({0, half.y, 0});
    b2Vec2 u(u3.x, u3.y), v(v3.x, v3.y);
    constexpr float kMinHalf = ColliderGeometry::kMinSize * 0.5f;
    bool raised = false;
    // An axis that is too short keeps its direction and is stretched to kMinHalf; at a length of
    // 1e-12 or less the fallback supplies the direction.
    auto raise = [&](b2Vec2& axis, b2Vec2 fallback) {
        float len = axis.Length();
        if (len >= kMinHalf) return;
        axis = kMinHalf * (len > 1e-12f ? (1.f / len) * axis : fallback);
        raised = true;
    };
    Vector3 right = t->TransformDirection(Vector3::right());
    b2Vec2 dx(right.x, right.y);
    if (dx.Normalize() < 1e-6f) dx.Set(1, 0);
    raise(u, dx);
    // Taken after u is raised, so du has unit length and its perpendicular can give a box of zero
    // height some area.
    b2Vec2 du = u;
    du.Normalize();
    raise(v, b2Vec2(-du.y, du.x));
    if (raised) Report("has a side of zero size; it is raised to the smallest box");
    b2Vec2 centre(c.x, c.y);
    b2Vec2 corners[4] = {centre + u + v, centre - u + v, centre - u - v, centre + u - v};
    for (const b2Vec2& corner : corners)
        if (!InShapeRange(corner)) return Report(kOutOfRange, true);  // scaled beyond range
    if (g.AddPolygon(corners, 4) == PolygonResult::Degenerate) Report("has no area; it is left out");
}

}  // namespace engine
