/*
 * Turns world points into circles, convex polygons and edges in a chosen frame, ready for Box2D.
 * Begin must come first: it sets the frame and empties the lists that later additions append to. A
 * polygon is cleaned, made counter-clockwise and then added whole, cut into triangles that are
 * merged again, or replaced by its hull. Polygon and edge pieces refer to their corners by
 * position in one shared vertex list, so a refused piece must take its corners back out. The
 * bounds and inertia checks read whatever has been added so far.
 */
#include "engine/physics/collider_geometry.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_common.h>

#include "engine/object/transform.h"
#include "engine/physics/box2d_convert.h"

namespace engine {

// The result lives in the shared scratch buffer, so the next call overwrites it. The additions use
// other buffers, so it can be passed straight to them.
std::vector<b2Vec2>& ColliderGeometry::WorldPoints(const Transform& transform, Vector2 offset,
                                                   std::span<const Vector2> local) {
    scratch_.clear();
    for (Vector2 p : local) {
        Vector3 w = transform.TransformPoint({p.x + offset.x, p.y + offset.y, 0});
        scratch_.push_back(b2Vec2(w.x, w.y));
    }
    return scratch_;
}
namespace {

constexpr float kWeld = b2_linearSlop;  // corners closer than this are one corner
// In square units; the least area for a whole outline, a clipped ear and a finished piece alike.
constexpr float kMinArea = 1e-6f;

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a, 0 when
// the three are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Positive for a counter-clockwise ring, negative for a clockwise one; the unit square gives 1 or
// -1.
float SignedArea(const std::vector<b2Vec2>& ring) {
    float a = 0;
    for (size_t i = 0, n = ring.size(); i < n; ++i) a += b2Cross(ring[i], ring[(i + 1) % n]);
    return a * 0.5f;
}

// Welds near corners and drops corners on a straight line, in place.
void Clean(std::vector<b2Vec2>& ring) {
    // Dropping a corner gives its neighbours a new angle, so passes repeat until one changes
    // nothing or fewer than three corners are left.
    for (bool changed = true; changed && ring.size() >= 3;) {
        changed = false;
        for (size_t i = 0; i < ring.size() && ring.size() >= 3;) {
            size_t n = ring.size();
            b2Vec2 prev = ring[(i + n - 1) % n], cur = ring[i], next = ring[(i + 1) % n];
            float lenIn = (cur - prev).Length(), lenOut = (next - cur).Length();
            bool welded = b2DistanceSquared(cur, next) < kWeld * kWeld;
            // Straight on, or a spike of no width.
            bool straight = std::fabs(Cross(prev, cur, next)) <= 1e-6f * lenIn * lenOut;
            if (welded || straight) {
                // The next corner slides into slot i, so i stays where it is.
                ring.erase(ring.begin() + static_cast<long>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    // The loop stops at two corners, which may still be the same point.
    if (ring.size() == 2 && b2DistanceSquared(ring[0], ring[1]) < kWeld * kWeld) ring.pop_back();
}

// Expects a counter-clockwise ring. A star that winds round twice also turns left at every corner,
// so the ring must be known to be simple first.
bool IsConvex(const std::vector<b2Vec2>& ring) {
    for (size_t i = 0, n = ring.size(); i < n; ++i)
        if (Cross(ring[i], ring[(i + 1) % n], ring[(i + 2) % n]) <= 0) return false;
    return true;
}

// True when each segment has its ends strictly on opposite sides of the other's line. Touching or
// lying in line gives a 0 and does not count as crossing.
bool SegmentsCross(b2Vec2 a, b2Vec2 b, b2Vec2 c, b2Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Compares each pair of sides that share no corner, so the cost grows with the square of the
// corner count.
bool IsSimple(const std::vector<b2Vec2>& ring) {
    size_t n = ring.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the wrap
            if (SegmentsCross(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n])) return false;
        }
    return true;
}

// What Box2D's polygon takes without falling back to a stand-in box: corners apart beyond its
// weld distance and some area.
bool UsablePiece(const b2Vec2* v, int n) {
    if (n < 3) return false;
    // Every pair is compared, not just neighbours, because corners facing each other across a thin
    // piece can be too close as well.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(v[i], v[j]) <= kWeld * kWeld) return false;
    float area = 0;
    for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
    // The area is signed, so a clockwise piece fails too.
    return area * 0.5f >= kMinArea;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a corner touching an
// ear's side blocks that ear.
bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

void ColliderGeometry::Begin(const b2Transform& frame) {
    frame_ = frame;
    pieces_.clear();
    vertices_.clear();
}

void ColliderGeometry::AddCircle(b2Vec2 center, float radius) {
    GeometryPiece p;
    p.kind = GeometryPiece::Kind::Circle;
    // Only the centre is mapped: the frame turns and shifts but never scales, so the radius holds
    // as it is.
    p.center = ToFrame(center);
    p.radius = radius;
    pieces_.push_back(p);
}

// Takes corners already in the frame, convex and counter-clockwise.
int ColliderGeometry::AddConvex(const b2Vec2* corners, int count) {
    // More than Box2D's corner limit: a fan of pieces around the first corner.
    size_t before = pieces_.size();
    for (int start = 1; start < count - 1;) {
        // Neighbouring pieces share a corner so that no gap opens. With a limit of 8, ten corners
        // give 0, 1..7 and then 0, 7, 8, 9.
        int end = std::min(start + b2_maxPolygonVertices - 2, count - 1);
        GeometryPiece p;
        p.kind = GeometryPiece::Kind::Polygon;
        p.first = static_cast<int>(vertices_.size());
        vertices_.push_back(corners[0]);
        for (int i = start; i <= end; ++i) vertices_.push_back(corners[i]);
        p.count = static_cast<int>(vertices_.size()) - p.first;
        if (UsablePiece(&vertices_[static_cast<size_t>(p.first)], p.count))
            pieces_.push_back(p);
        else
            vertices_.resize(static_cast<size_t>(p.first));  // a sliver adds nothing
        start = end;
    }
    return static_cast<int>(pieces_.size() - before);
}

PolygonResult ColliderGeometry::AddPolygon(const b2Vec2* points, int count) {
    ring_.clear();
    for (int i = 0; i < count; ++i) {
        // One point out of range refuses the whole outline, before any piece is added.
        if (!InShapeRange(points[i])) return PolygonResult::Degenerate;
        ring_.push_back(ToFrame(points[i]));
    }
    Clean(ring_);
    if (ring_.size() < 3) return PolygonResult::Degenerate;
    if (IsSimple(ring_)) {
        float area = SignedArea(ring_);
        if (std::fabs(area) < kMinArea) return PolygonResult::Degenerate;
        // The convexity test, ear clipping and piece check all take a left turn as convex, so a
        // clockwise outline is reversed first.
        if (area < 0) std::reverse(ring_.begin(), ring_.end());
        if (IsConvex(ring_))
            return AddConvex(ring_.data(), static_cast<int>(ring_.size())) > 0 ? PolygonResult::Ok
                                                                                : PolygonResult::Degenerate;
        // A failed clipping has added no pieces, so the hull below starts clean.
        if (EarClip(ring_)) return PolygonResult::Ok;
    }
    // Crossing itself (or beyond clipping): the nearest valid shape is its hull.
    if (Hull(ring_, hull_) < 3) return PolygonResult::Degenerate;
    return AddConvex(hull_.data(), static_cast<int>(hull_.size())) > 0 ? PolygonResult::Hull
                                                                        : PolygonResult::Degenerate;
}

// Cuts off one convex corner at a time until a triangle is left, then merges the triangles. The
// ring must be ring_ itself, because MergeParts looks corner numbers up there. On false, no piece
// has been added.
bool ColliderGeometry::EarClip(const std::vector<b2Vec2>& ring) {
    int n = static_cast<int>(ring.size());
    index_.resize(static_cast<size_t>(n));
    // The corners still in the outline, in order; clipping removes numbers here and leaves the
    // ring alone.
    for (int i = 0; i < n; ++i) index_[static_cast<size_t>(i)] = i;
    parts_.clear();
    auto emit = [&](int a, int b, int c) {
        // The corner is still clipped from the outline when its triangle is too small to keep.
        if (Cross(ring[static_cast<size_t>(a)], ring[static_cast<size_t>(b)], ring[static_cast<size_t>(c)]) * 0.5f <
            kMinArea)
            return;  // a sliver adds nothing
        Part p;
        p.corner[0] = a;
        p.corner[1] = b;
        p.corner[2] = c;
        p.count = 3;
        parts_.push_back(p);
    };
    while (index_.size() > 3) {
        int m = static_cast<int>(index_.size());
        bool clipped = false;
        for (int i = 0; i < m && !clipped; ++i) {
            int a = index_[static_cast<size_t>((i + m - 1) % m)], b = index_[static_cast<size_t>(i)],
                c = index_[static_cast<size_t>((i + 1) % m)];
            b2Vec2 pa = ring[static_cast<size_t>(a)], pb = ring[static_cast<size_t>(b)], pc = ring[static_cast<size_t>(c)];
            if (Cross(pa, pb, pc) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            // Another corner inside the triangle means the outline cuts into it, so clipping here
            // would cover area outside the shape.
            for (int k : index_) {
                if (k == a || k == b || k == c) continue;
                if (InTriangle(ring[static_cast<size_t>(k)], pa, pb, pc)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            emit(a, b, c);
            index_.erase(index_.begin() + i);
            clipped = true;
        }
        // No ear was found, so going on would loop forever. Only parts_ has been filled up to
        // here.
        if (!clipped) return false;
    }
    emit(index_[0], index_[1], index_[2]);
    // Each call makes at most one merge and starts over, since a merged part may now fit a
    // neighbour it did not fit before.
    while (MergeParts()) {
    }
    size_t before = pieces_.size(), beforeVertices = vertices_.size();
    for (const Part& p : parts_) {
        // An emptied part was absorbed by another.
        if (p.count == 0) continue;
        GeometryPiece piece;
        piece.kind = GeometryPiece::Kind::Polygon;
        piece.first = static_cast<int>(vertices_.size());
        for (int i = 0; i < p.count; ++i) vertices_.push_back(ring[static_cast<size_t>(p.corner[i])]);
        piece.count = p.count;
        if (UsablePiece(&vertices_[static_cast<size_t>(piece.first)], piece.count))
            pieces_.push_back(piece);
        else
            vertices_.resize(static_cast<size_t>(piece.first));
    }
    if (pieces_.size() == before) {
        vertices_.resize(beforeVertices);
        return false;
    }
    return true;
}

// Joins two parts across a shared edge while the result stays convex and small enough
// (fewer fixtures, fewer contacts).
bool ColliderGeometry::MergeParts() {
    for (size_t ia = 0; ia < parts_.size(); ++ia) {
        Part& a = parts_[ia];
        if (a.count == 0) continue;
        for (size_t ib = ia + 1; ib < parts_.size(); ++ib) {
            Part& b = parts_[ib];
            // The shared edge's two corners count once in the result: two triangles make 3 + 3 - 2
            // = 4 corners.
            if (b.count == 0 || a.count + b.count - 2 > b2_maxPolygonVertices) continue;
            for (int i = 0; i < a.count; ++i) {
                // Both parts run counter-clockwise, so an edge going from u to v in a goes from v
                // to u in b.
                int u = a.corner[i], v = a.corner[(i + 1) % a.count];
                int j = 0;
                while (j < b.count && !(b.corner[j] == v && b.corner[(j + 1) % b.count] == u)) ++j;
                if (j == b.count) continue;
                // a from v round to u, then b's corners after u up to before v.
                Part merged;
                // For a = 0, 1, 2 and b = 0, 2, 3 the shared edge is 2 to 0 in a: a gives 0, 1, 2
                // and b adds 3.
                for (int k = 0; k < a.count; ++k) merged.corner[merged.count++] = a.corner[(i + 1 + k) % a.count];
                for (int k = 2; k < b.count; ++k) merged.corner[merged.count++] = b.corner[(j + k) % b.count];
                bool convex = true;
                for (int k = 0; k < merged.count && convex; ++k)
                    convex = Cross(ring_[static_cast<size_t>(merged.corner[k])],
                                   ring_[static_cast<size_t>(merged.corner[(k + 1) % merged.count])],
                                   ring_[static_cast<size_t>(merged.corner[(k + 2) % merged.count])]) > 0;
                if (!convex) continue;
                a = merged;
                // Emptied rather than erased, so the other parts keep their slots.
                b.count = 0;
                return true;
            }
        }
    }
    return false;
}

// Returns the corner count, or 0 when too little is left. Needs at least one point, as each pass
// ends by taking one off.
int ColliderGeometry::Hull(const std::vector<b2Vec2>& in, std::vector<b2Vec2>& out) {
    sorted_.assign(in.begin(), in.end());
    std::sort(sorted_.begin(), sorted_.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    out.clear();
    // Monotone chain: lower hull, then upper hull, counter-clockwise.
    for (int pass = 0; pass < 2; ++pass) {
        // Corners before start belong to the lower hull; the second pass may not pop them.
        size_t start = out.size();
        for (size_t k = 0; k < sorted_.size(); ++k) {
            const b2Vec2& p = pass == 0 ? sorted_[k] : sorted_[sorted_.size() - 1 - k];
            while (out.size() >= start + 2 && Cross(out[out.size() - 2], out.back(), p) <= 0) out.pop_back();
            out.push_back(p);
        }
        // The last point of each chain is the first of the other, so it is dropped here to avoid a
        // duplicate.
        out.pop_back();
    }
    // The chain drops only exact straight lines and right turns; near duplicates and almost
    // straight corners go here.
    Clean(out);
    if (out.size() < 3 || std::fabs(SignedArea(out)) < kMinArea) return 0;
    return static_cast<int>(out.size());
}

// Nothing joins the last point to the first: a closed line has to repeat its first point.
int ColliderGeometry::AddEdges(const b2Vec2* points, int count) {
    int added = 0;
    b2Vec2 last{0, 0};
    bool haveLast = false;
    for (int i = 0; i < count; ++i) {
        // A point out of range is left out and its neighbours are joined directly.
        if (!InShapeRange(points[i])) continue;
        b2Vec2 p = ToFrame(points[i]);
        // The last kept point stays, so a run of tiny steps adds up until it is far enough away to
        // make an edge.
        if (haveLast && b2DistanceSquared(p, last) < kWeld * kWeld) continue;
        if (haveLast) {
            GeometryPiece piece;
            piece.kind = GeometryPiece::Kind::Edge;
            piece.first = static_cast<int>(vertices_.size());
            piece.count = 2;
            vertices_.push_back(last);
            vertices_.push_back(p);
            pieces_.push_back(piece);
            ++added;
        }
        last = p;
        haveLast = true;
    }
    return added;
}

b2AABB ColliderGeometry::Bounds() const {
    b2AABB box;
    box.lowerBound.Set(0, 0);
    box.upperBound.Set(0, 0);
    bool any = false;
    auto grow = [&](b2Vec2 lo, b2Vec2 hi) {
        // The first piece sets the box; growing from (0, 0) would pull the origin in. Without
        // pieces the result is a zero box at the origin.
        if (!any) {
            box.lowerBound = lo;
            box.upperBound = hi;
            any = true;
            return;
        }
        box.lowerBound = b2Min(box.lowerBound, lo);
        box.upperBound = b2Max(box.upperBound, hi);
    };
    for (const GeometryPiece& p : pieces_) {
        if (p.kind == GeometryPiece::Kind::Circle) {
            b2Vec2 r(p.radius, p.radius);
            grow(p.center - r, p.center + r);
        } else {
            for (int i = 0; i < p.count; ++i) {
                b2Vec2 v = vertices_[static_cast<size_t>(p.first + i)];
                grow(v, v);
            }
        }
    }
    return box;
}

bool ColliderGeometry::InertiaHolds(float density) const {
    // Box2D's float steps lose a few parts in 1e7 of the inertia about the origin; the part
    // about the centre must stay far above that, and everything within float range.
    constexpr double kKeptShare = 1e-5, kMaxInertia = 1e30;
    // Sums are taken at density 1. Density cancels out of the kept share and matters only for the
    // upper limits.
    double mass = 0, mx = 0, my = 0, aboutOrigin = 0;
    auto add = [&](double m, double cx, double cy, double ownInertia) {
        mass += m;
        mx += m * cx;
        my += m * cy;
        aboutOrigin += ownInertia + m * (cx * cx + cy * cy);
    };
    for (const GeometryPiece& p : pieces_) {
        if (p.kind == GeometryPiece::Kind::Circle) {
            double r2 = double(p.radius) * p.radius, m = b2_pi * r2;
            // A disc's inertia about its centre is half its mass times the radius squared. With
            // radius 0.5 at distance 100 the share kept is 0.125 / 10000.125, about 1.25e-5, which
            // passes; at 200 it is about 3.1e-6 and fails.
            add(m, p.center.x, p.center.y, 0.5 * m * r2);
        } else if (p.kind == GeometryPiece::Kind::Polygon) {
            // Triangles fanned from the first corner: area, centroid and inertia about it.
            const b2Vec2& o = vertices_[static_cast<size_t>(p.first)];
            double area = 0, cx = 0, cy = 0, inertia = 0;
            for (int i = 1; i + 1 < p.count; ++i) {
                const b2Vec2& a = vertices_[static_cast<size_t>(p.first + i)];
                const b2Vec2& b = vertices_[static_cast<size_t>(p.first + i + 1)];
                // Measured from the piece's own corner, so its small size is not lost against its
                // distance from the origin.
                double ax = double(a.x) - o.x, ay = double(a.y) - o.y, bx = double(b.x) - o.x, by = double(b.y) - o.y;
                double cross = ax * by - ay * bx, triangle = 0.5 * cross;
                area += triangle;
                cx += triangle * (ax + bx) / 3;
                cy += triangle * (ay + by) / 3;
                inertia += cross / 12 * (ax * ax + ax * bx + bx * bx + ay * ay + ay * by + by * by);
            }
            if (area <= 0) continue;
            cx /= area;
            cy /= area;
            // The inertia so far is about the first corner; taking off area times squared centroid
            // distance moves it to the centroid, as add expects.
            add(area, o.x + cx, o.y + cy, inertia - area * (cx * cx + cy * cy));
        }  // edges carry no mass
    }
    // Edges alone or a density of 0 give no mass, so there is no inertia to lose.
    if (mass <= 0 || density <= 0) return true;
    double centred = aboutOrigin - (mx * mx + my * my) / mass;  // exact enough in doubles
    return centred >= kKeptShare * aboutOrigin && aboutOrigin * density <= kMaxInertia &&
           mass * density <= kMaxInertia;
}

}  // namespace engine
