#pragma once
// An axis-aligned 2D rectangle from its lower-left corner (x, y) and size; screen rectangles
// count y up from the bottom, debug-GUI rectangles from the top.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Moving one edge keeps the opposite edge where it is.
    constexpr void SetXMin(float v) { float mx = xMax(); x = v; width = mx - v; }
    constexpr void SetYMin(float v) { float my = yMax(); y = v; height = my - v; }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr void SetPosition(Vector2 p) { x = p.x; y = p.y; }
    constexpr void SetSize(Vector2 s) { width = s.x; height = s.y; }
    constexpr void SetCenter(Vector2 c) { x = c.x - width / 2; y = c.y - height / 2; }

    // Half-open: the min edges are inside, the max edges are not, so tiled rectangles never
    // both contain a point. With allowInverse a negative width or height is accepted.
    constexpr bool Contains(Vector2 p, bool allowInverse = false) const {
        if (allowInverse) {
            Rect n = Normalized();
            return n.Contains(p, false);
        }
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Contains(Vector3 p) const { return Contains(p.xy()); }

    // True when the interiors share area (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& o, bool allowInverse = false) const {
        if (allowInverse) return Normalized().Overlaps(o.Normalized(), false);
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // The same area with non-negative width and height.
    constexpr Rect Normalized() const {
        Rect r = *this;
        if (r.width < 0) { r.x += r.width; r.width = -r.width; }
        if (r.height < 0) { r.y += r.height; r.height = -r.height; }
        return r;
    }

    // Maps a point inside to 0..1 coordinates and back.
    constexpr Vector2 PointToNormalized(Vector2 p) const {
        return {width != 0 ? (p.x - x) / width : 0, height != 0 ? (p.y - y) / height : 0};
    }
    constexpr Vector2 NormalizedToPoint(Vector2 n) const { return {x + width * n.x, y + height * n.y}; }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
