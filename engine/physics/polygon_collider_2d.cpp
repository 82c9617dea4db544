/*
 * Keeps a polygon collider's outline and, when geometry is asked for, turns it into world-space
 * pieces, reporting an outline that had to be replaced or left out.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/physics/collider_geometry.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
    // Copied, so the caller's span need not outlive the call; the point count is checked later, in
    // BuildGeometry.
    points_.assign(points.begin(), points.end());
    ShapeChanged();
}

void PolygonCollider2D::BuildGeometry(ColliderGeometry& g) const {
    if (points_.size() < 3) return Report("has fewer than three points; it is left out");
    auto& world = g.WorldPoints(*transform(), offset(), points_);
    switch (g.AddPolygon(world.data(), static_cast<int>(world.size()))) {
        case PolygonResult::Ok: break;
        case PolygonResult::Hull: Report("has an outline that crosses itself; its convex hull is used"); break;
        case PolygonResult::Degenerate:
            Report("has no area (its points are on one line, too close together or not numbers); it is left out");
            break;
    }
}

}  // namespace engine
