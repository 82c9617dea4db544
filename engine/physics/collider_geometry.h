#pragma once
// The outline of a 2D collider as pieces Box2D can take (circles, convex polygons of at most
// eight corners, two-sided edges), in the local space of some frame: a body's, or the world's
// for bounds. Colliders add world points; the geometry maps them into the frame and cleans them
// up. Its buffers stay between uses, so rebuilding shapes allocates nothing once warm.
#include <span>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>

#include "engine/math/vector2.h"

namespace engine {

class Transform;

struct GeometryPiece {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    b2Vec2 center{0, 0};  // circles, in the frame
    float radius = 0;     // circles
    int first = 0;        // polygons and edges: first corner in ColliderGeometry::vertices()
    int count = 0;
};

// What became of a polygon outline.
enum class PolygonResult {
    Ok,           // convex or split into convex pieces without changing it
    Hull,         // it crossed itself: replaced by its convex hull
    Degenerate,   // fewer than three distinct corners, no area, or not finite: nothing added
};

class ColliderGeometry {
public:
    // Smallest size of a box side and of a circle's diameter; smaller ones are raised to it.
    static constexpr float kMinSize = 0.01f;
    static constexpr float kMinRadius = kMinSize * 0.5f;

    // Starts a new outline in the frame whose world pose is `frame`.
    void Begin(const b2Transform& frame);
    void Begin() { Begin(b2Transform(b2Vec2(0, 0), b2Rot(0))); }

    // World-space additions.
    void AddCircle(b2Vec2 center, float radius);
    PolygonResult AddPolygon(const b2Vec2* points, int count);
    // A polyline; returns the number of segments added.
    int AddEdges(const b2Vec2* points, int count);

    // A reusable buffer for a collider's world points before it adds them.
    std::vector<b2Vec2>& scratch() { return scratch_; }
    // Local points shifted by `offset` and placed by `transform`, in the scratch buffer.
    std::vector<b2Vec2>& WorldPoints(const Transform& transform, Vector2 offset, std::span<const Vector2> local);

    const std::vector<GeometryPiece>& pieces() const { return pieces_; }
    const std::vector<b2Vec2>& vertices() const { return vertices_; }
    bool empty() const { return pieces_.empty(); }
    // Bounds of every piece in the frame (edges and corners exact, no skin).
    b2AABB Bounds() const;
    // Box2D sums a body's inertia about the body's origin and then takes the part about the
    // centre of mass away, in floats, and aborts when nothing positive is left. True when these
    // pieces, in a body's frame and of this density, keep enough of it that the sum over every
    // collider of the body does: a shape small for its distance from the body fails.
    bool InertiaHolds(float density) const;

private:
    b2Vec2 ToFrame(b2Vec2 world) const { return b2MulT(frame_, world); }
    int AddConvex(const b2Vec2* corners, int count);  // pieces added
    bool EarClip(const std::vector<b2Vec2>& ring);
    int Hull(const std::vector<b2Vec2>& in, std::vector<b2Vec2>& out);

    b2Transform frame_;
    std::vector<GeometryPiece> pieces_;
    std::vector<b2Vec2> vertices_;
    std::vector<b2Vec2> scratch_, ring_, hull_, sorted_;
    // Convex parts of a concave outline, as corner numbers into ring_.
    struct Part {
        int corner[b2_maxPolygonVertices];
        int count = 0;
    };
    bool MergeParts();
    std::vector<int> index_;
    std::vector<Part> parts_;
};

}  // namespace engine
