#pragma once
// An open line through `points` (local space), solid from both sides. It encloses nothing, so
// point and overlap tests inside it find nothing; rays and other shapes meet the line.
#include <span>
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::span<const Vector2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("points", points_);
    }

protected:
    const char* kindName() const override { return "EdgeCollider2D"; }
    void BuildGeometry(ColliderGeometry& geometry) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
};

}  // namespace engine
