/*
 * Keeps its own copy of the line's points and, when geometry is built, turns them into world-space
 * edges, reporting a line that yields none.
 */
#include "engine/physics/edge_collider_2d.h"

#include "engine/physics/collider_geometry.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
    points_.assign(points.begin(), points.end());
    ShapeChanged();
}

void EdgeCollider2D::BuildGeometry(ColliderGeometry& g) const {
    // An edge needs two ends.
    if (points_.size() < 2) return Report("has fewer than two points; it is left out");
    auto& world = g.WorldPoints(*transform(), offset(), points_);
    if (g.AddEdges(world.data(), static_cast<int>(world.size())) == 0)
        Report("has no length (its points are too close together or not numbers); it is left out");
}

}  // namespace engine
