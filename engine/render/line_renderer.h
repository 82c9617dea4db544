#pragma once
// A polyline through a list of points (world space unless told otherwise).
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer() { CheckEveryPass(); }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // Out-of-range indexes are ignored (set) or read as the origin (get).
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
    const std::vector<Vector3>& positions() const { return positions_; }
    // A point in world space, whatever useWorldSpace says.
    Vector3 WorldPosition(int index) const;

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    Bounds bounds() const override;
    bool hasContent() const override { return positions_.size() >= 2; }

    template <class V> void Fields(V& v) {
        v("positions", positions_);
        v("useWorldSpace", useWorldSpace);
        v("loop", loop);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        v("sortingLayerName", sortingLayerName_);
        v("sortingOrder", sortingOrder_);
        v("material", sharedMaterial_);
    }

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
