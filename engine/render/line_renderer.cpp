/*
 * Holds the points as given and converts them to world space on demand, through WorldPosition. The
 * bounds rest on that, so they follow the transform when points are local.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/object/transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3{};
}

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Bounds(transform()->position(), {});
    // Starting from the first point keeps the world origin out of the box.
    Bounds b(WorldPosition(0), {});
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    // The wider end stands for the whole line.
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

}  // namespace engine
