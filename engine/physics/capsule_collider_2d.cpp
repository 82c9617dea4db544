/*
 * Builds a capsule in world space as a box with a circle at each end, or as a single circle when
 * hardly any straight part remains. The size takes the absolute world scale first, and the
 * direction then picks which side is the length. Too small a width is raised with a warning.
 */
#include "engine/physics/capsule_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/object/transform.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_geometry.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

// Box2D has no capsule: a box between two circles.
void CapsuleCollider2D::BuildGeometry(ColliderGeometry& g) const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    float w = std::fabs(size_.x * s.x), h = std::fabs(size_.y * s.y);
    Vector3 c3 = t->TransformPoint({offset().x, offset().y, 0});
    if (!InShapeRange(w) || !InShapeRange(h) || !InShapeRange(Vector2{c3.x, c3.y}))
        return Report("has a size or offset that is not a number or out of range; it is left out", true);
    bool vertical = direction_ != CapsuleDirection2D::Horizontal;
    float along = vertical ? h : w, across = vertical ? w : h;
    Vector3 a3 = t->TransformDirection(vertical ? Vector3::up() : Vector3::right());
    b2Vec2 axis(a3.x, a3.y);
    if (axis.Normalize() < 1e-6f) axis = vertical ? b2Vec2(0, 1) : b2Vec2(1, 0);
    b2Vec2 centre(c3.x, c3.y);
    float r = across * 0.5f;
    if (r < ColliderGeometry::kMinRadius) {
        Report("has a width of zero; it is raised to the smallest capsule");
        r = ColliderGeometry::kMinRadius;
    }
    // Distance from the centre to each end circle's centre: a vertical 0.5 by 1 capsule at scale 1
    // gives r = 0.25 and half = 0.25.
    float half = along * 0.5f - r;
    if (half <= ColliderGeometry::kMinRadius) {
        // r wins when the length is below the width; half the length wins when a sliver of
        // straight part is dropped.
        g.AddCircle(centre, std::max(r, along * 0.5f));
        return;
    }
    b2Vec2 a = centre + half * axis, b = centre - half * axis, side(-axis.y * r, axis.x * r);
    b2Vec2 box[4] = {a + side, b + side, b - side, a - side};
    g.AddPolygon(box, 4);
    g.AddCircle(a, r);
    g.AddCircle(b, r);
}

}  // namespace engine
