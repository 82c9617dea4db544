#pragma once
// A closed outline through `points` (local space, either winding). Concave outlines are split
// into convex pieces; one that crosses itself is replaced by its convex hull, with a warning.
#include <span>
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::span<const Vector2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("points", points_);
    }

protected:
    const char* kindName() const override { return "PolygonCollider2D"; }
    void BuildGeometry(ColliderGeometry& geometry) const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
