/*
 * Builds a world-space circle from the transformed offset and the scaled radius, refusing values
 * out of range and raising a radius that is too small.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/object/transform.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_geometry.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildGeometry(ColliderGeometry& g) const {
    const Transform* t = transform();
    Vector3 c = t->TransformPoint({offset().x, offset().y, 0});
    Vector3 s = t->lossyScale();
    // Absolute values keep a mirrored scale positive: radius 0.5 at scale (2, -3) gives 1.5.
    float r = std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.y));
    // Comes before the minimum test, where a NaN radius would compare false and go on to
    // AddCircle.
    if (!InShapeRange(r) || !InShapeRange(Vector2{c.x, c.y}))
        return Report("has a radius or offset that is not a number or out of range; it is left out", true);
    if (r < ColliderGeometry::kMinRadius) {
        Report("has a radius of zero; it is raised to the smallest circle");
        r = ColliderGeometry::kMinRadius;
    }
    g.AddCircle(b2Vec2(c.x, c.y), r);
}

}  // namespace engine
