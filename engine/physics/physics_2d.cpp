/*
 * Answers point, shape and ray queries against the 2D world and forwards gravity, contact and
 * ignore requests to PhysicsWorld2D. An overlap or cast first checks its input, then syncs
 * transforms, then lets Box2D's broad phase offer fixtures to a collector. Collectors map fixtures
 * back to colliders, apply the layer mask and insert into the caller's buffer in sorted order, so
 * no later sort or allocation is needed. Casts share one HitList between a search around the
 * origin and the ray itself. The single-result forms pass a buffer of one.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/object/game_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {
namespace {

// The world, with every transform change applied.
PhysicsWorld2D& Synced() {
    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    w.Sync();
    return w;
}

// Layer 3 needs mask bit 3, so mask 8 accepts it. The & 31 keeps the shift below 32, past which
// shifting a 32-bit value is undefined.
bool InMask(const Collider2D* c, uint32_t mask) { return (mask >> (c->gameObject()->layer() & 31)) & 1u; }

// Colliders that pass a test, lowest instance id (creation order) first, at most the buffer's size.
class OverlapCollector : public b2QueryCallback {
public:
    // The buffer must not be empty: once it counts as full, ReportFixture reads its last entry.
    OverlapCollector(std::span<Collider2D*> out, uint32_t mask) : out_(out), mask_(mask) {}
    int count() const { return count_; }

    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = PhysicsWorld2D::ColliderOf(f);
        // Returning true tells Box2D to go on with the query; fixtures come in no useful order, so
        // stopping early could miss a lower id.
        if (!c || !InMask(c, mask_)) return true;
        int id = c->GetInstanceID();
        int cap = static_cast<int>(out_.size());
        // The list is sorted, so an id above the last cannot enter a full buffer. Dropping it here
        // saves the shape test.
        if (count_ == cap && id > out_[static_cast<size_t>(cap - 1)]->GetInstanceID()) return true;
        for (int i = 0; i < count_; ++i)
            if (out_[static_cast<size_t>(i)] == c) return true;  // another piece of one collider
        if (!Hits(f)) return true;
        // Insertion from the back; when full, the last entry gives way. With room for three and
        // ids 2, 5, 9, id 4 starts at slot 2, moves 5 up over 9 and lands in slot 1, leaving 2, 4,
        // 5.
        int i = count_ < cap ? count_++ : cap - 1;
        for (; i > 0 && out_[static_cast<size_t>(i - 1)]->GetInstanceID() > id; --i)
            out_[static_cast<size_t>(i)] = out_[static_cast<size_t>(i - 1)];
        out_[static_cast<size_t>(i)] = c;
        return true;
    }

protected:
    virtual bool Hits(const b2Fixture* f) const = 0;

private:
    std::span<Collider2D*> out_;
    uint32_t mask_;
    int count_ = 0;
};

class PointCollector : public OverlapCollector {
public:
    PointCollector(std::span<Collider2D*> out, uint32_t mask, b2Vec2 p) : OverlapCollector(out, mask), p_(p) {}
    // The broad phase compares padded boxes, so the fixture's real shape has the final word.
    bool Hits(const b2Fixture* f) const override { return f->TestPoint(p_); }

private:
    b2Vec2 p_;
};

class ShapeCollector : public OverlapCollector {
public:
    ShapeCollector(std::span<Collider2D*> out, uint32_t mask, const b2Shape& shape)
        : OverlapCollector(out, mask), shape_(shape) {}
    bool Hits(const b2Fixture* f) const override {
        // Query shapes are built in world coordinates already, so they need no transform of their
        // own, unlike the fixture's shape.
        static const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
        return b2TestOverlap(&shape_, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
    }

private:
    const b2Shape& shape_;
};

int Overlap(const b2Shape& shape, std::span<Collider2D*> results, uint32_t mask) {
    // Also keeps an empty buffer away from the collector, which cannot take one.
    if (results.empty()) return 0;
    PhysicsWorld2D& w = Synced();
    b2AABB box;
    shape.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    ShapeCollector collector(results, mask, shape);
    w.world().QueryAABB(&collector, box);
    return collector.count();
}

// Takes half extents of either sign, so negative sizes and swapped corners give the same box.
// Input that is not finite finds nothing.
int OverlapBoxShape(b2Vec2 center, b2Vec2 half, float angleRadians, std::span<Collider2D*> results, uint32_t mask) {
    if (!IsFinite(center) || !IsFinite(half) || !std::isfinite(angleRadians)) return 0;
    b2PolygonShape box;
    box.SetAsBox(std::fabs(half.x), std::fabs(half.y), center, angleRadians);
    box.m_radius = 0;  // the query box has no skin of its own
    return Overlap(box, results, mask);
}

// Hits nearest first (then creation order), one per collider, at most the buffer's size.
class HitList {
public:
    explicit HitList(std::span<RaycastHit2D> out) : out_(out) {}
    int count() const { return count_; }

    // A collider made of several fixtures can be hit more than once, and its nearest hit is kept.
    // With A 0.2, B 0.5 and C 0.7 listed, a new B at 0.1 takes the old B out, then goes in front:
    // B, A, C.
    void Insert(const RaycastHit2D& h) {
        int cap = static_cast<int>(out_.size());
        for (int i = 0; i < count_; ++i)
            if (out_[static_cast<size_t>(i)].collider == h.collider) {
                // This also drops a later ray hit on a collider already found around the origin at
                // fraction 0.
                if (!Before(h, out_[static_cast<size_t>(i)])) return;
                for (int k = i; k + 1 < count_; ++k) out_[static_cast<size_t>(k)] = out_[static_cast<size_t>(k + 1)];
                --count_;
                break;
            }
        // After a removal there is a free slot, so this turns away only hits on colliders not yet
        // listed.
        if (count_ == cap && !Before(h, out_[static_cast<size_t>(cap - 1)])) return;
        int i = count_ < cap ? count_++ : cap - 1;
        for (; i > 0 && Before(h, out_[static_cast<size_t>(i - 1)]); --i)
            out_[static_cast<size_t>(i)] = out_[static_cast<size_t>(i - 1)];
        out_[static_cast<size_t>(i)] = h;
    }

private:
    static bool Before(const RaycastHit2D& a, const RaycastHit2D& b) {
        // Equal fractions fall back to the instance id, so the order does not depend on how Box2D
        // walks its tree.
        return a.fraction < b.fraction ||
               (a.fraction == b.fraction && a.collider->GetInstanceID() < b.collider->GetInstanceID());
    }
    std::span<RaycastHit2D> out_;
    int count_ = 0;
};

class RayCollector : public b2RayCastCallback {
public:
    RayCollector(HitList& hits, uint32_t mask, float length, bool nearestOnly)
        : hits_(hits), mask_(mask), length_(length), nearestOnly_(nearestOnly) {}
    // The return value steers Box2D: -1 ignores this fixture, the fraction cuts the ray short
    // there, and 1 carries on at full length. Cutting is right for the nearest hit alone;
    // RaycastAll must see what lies beyond.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = PhysicsWorld2D::ColliderOf(f);
        if (!c || !InMask(c, mask_)) return -1;  // look through it
        // Fraction times length gives the distance: 0.25 of a 20-unit ray is 5.
        hits_.Insert({c, FromB2(point), FromB2(normal), fraction * length_, fraction});
        return nearestOnly_ ? fraction : 1;
    }

private:
    HitList& hits_;
    uint32_t mask_;
    float length_;
    bool nearestOnly_;
};

// Colliders around the start of a cast: Box2D's ray misses them, we report them at fraction 0.
class InsideCollector : public b2QueryCallback {
public:
    InsideCollector(HitList& hits, uint32_t mask, b2Vec2 origin, Vector2 normal)
        : hits_(hits), mask_(mask), origin_(origin), normal_(normal) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = PhysicsWorld2D::ColliderOf(f);
        // The hit sits at the origin itself and takes the reversed cast direction as its normal,
        // as no surface was crossed.
        if (c && InMask(c, mask_) && f->TestPoint(origin_)) hits_.Insert({c, FromB2(origin_), normal_, 0, 0});
        return true;
    }

private:
    HitList& hits_;
    uint32_t mask_;
    b2Vec2 origin_;
    Vector2 normal_;
};

int Cast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results, uint32_t mask,
         bool nearestOnly) {
    // An infinite distance is allowed and clamped below; NaN would pass through the clamp, so it
    // is refused here.
    if (results.empty() || !IsFinite(origin) || !IsFinite(direction) || std::isnan(distance)) return 0;
    PhysicsWorld2D& w = Synced();
    float len = direction.magnitude();
    // A zero direction still reports colliders around the origin; the ray part is then skipped.
    Vector2 dir = len > 0 ? direction / len : Vector2{};
    float length = std::clamp(distance, 0.f, Physics2D::kMaxCastDistance);
    HitList hits(results);
    b2AABB at;
    // A box of no size: the query offers just the fixtures whose bounds hold the origin.
    at.lowerBound = at.upperBound = ToB2(origin);
    InsideCollector inside(hits, mask, ToB2(origin), -dir);
    w.world().QueryAABB(&inside, at);
    // Nothing along the ray can come before a hit at fraction 0, so a nearest-only cast ends here
    // if it starts inside a collider.
    if (len > 0 && length > 1e-6f && !(nearestOnly && hits.count() > 0)) {
        b2Vec2 from = ToB2(origin), to = ToB2(origin + dir * length);
        // Far out, a short ray's end rounds back onto its start: Box2D takes no ray of no length.
        if ((to - from).LengthSquared() > 0) {
            RayCollector ray(hits, mask, length, nearestOnly);
            w.world().RayCast(&ray, from, to);
        }
    }
    return hits.count();
}

}  // namespace

Vector2 Physics2D::gravity() { return PhysicsWorld2D::Get().gravity(); }
void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld2D::Get().SetGravity(gravity); }

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    Collider2D* one = nullptr;
    // With a buffer of one, the collector keeps the lowest instance id among the matches.
    return OverlapPoint(point, {&one, 1}, layerMask) ? one : nullptr;
}

int Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, uint32_t layerMask) {
    if (results.empty() || !IsFinite(point)) return 0;
    PhysicsWorld2D& w = Synced();
    b2AABB at;
    at.lowerBound = at.upperBound = ToB2(point);
    PointCollector collector(results, layerMask, ToB2(point));
    w.world().QueryAABB(&collector, at);
    return collector.count();
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask) {
    Collider2D* one = nullptr;
    return OverlapCircle(center, radius, {&one, 1}, layerMask) ? one : nullptr;
}

int Physics2D::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask) {
    if (!IsFinite(center) || !std::isfinite(radius)) return 0;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    // A negative radius counts as its size.
    circle.m_radius = std::fabs(radius);
    return Overlap(circle, results, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
    Collider2D* one = nullptr;
    return OverlapBox(center, size, angle, {&one, 1}, layerMask) ? one : nullptr;
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                          uint32_t layerMask) {
    // Box2D takes half extents and radians.
    return OverlapBoxShape(ToB2(center), ToB2(size * 0.5f), angle * kRadiansPerDegree, results, layerMask);
}

Collider2D* Physics2D::OverlapArea(Vector2 a, Vector2 b, uint32_t layerMask) {
    Collider2D* one = nullptr;
    return OverlapArea(a, b, {&one, 1}, layerMask) ? one : nullptr;
}

int Physics2D::OverlapArea(Vector2 a, Vector2 b, std::span<Collider2D*> results, uint32_t layerMask) {
    // Corners (1, 4) and (5, 2) give center (3, 3) and half extents (2, -1), whose signs
    // OverlapBoxShape drops.
    return OverlapBoxShape(ToB2((a + b) * 0.5f), ToB2((b - a) * 0.5f), 0, results, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    RaycastHit2D hit;
    // Without a hit, the default-constructed value is returned as it is.
    Cast(origin, direction, distance, {&hit, 1}, layerMask, true);
    return hit;
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                          uint32_t layerMask) {
    return Cast(origin, direction, distance, results, layerMask, false);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, uint32_t layerMask) {
    RaycastHit2D hit;
    // The unnormalized difference serves as direction, and its length as distance, so fraction 1
    // is the end point unless the line exceeds kMaxCastDistance. Equal ends test just the start
    // point.
    Cast(start, end - start, (end - start).magnitude(), {&hit, 1}, layerMask, true);
    return hit;
}

int Physics2D::LinecastAll(Vector2 start, Vector2 end, std::span<RaycastHit2D> results, uint32_t layerMask) {
    return Cast(start, end - start, (end - start).magnitude(), results, layerMask, false);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, uint32_t layerMask) {
    RaycastHit2D hit;
    GetRayIntersectionAll(ray, {&hit, 1}, distance, layerMask);
    return hit;
}

int Physics2D::GetRayIntersectionAll(const Ray& ray, std::span<RaycastHit2D> results, float distance,
                                     uint32_t layerMask) {
    Vector3 dir = ray.direction.normalized();
    // A ray parallel to the colliders' planes never crosses one, and dir.z is divided by below.
    if (results.empty() || dir.z == 0 || std::isnan(distance)) return 0;
    PhysicsWorld2D& w = Synced();
    float length = std::clamp(distance, 0.f, kMaxCastDistance);
    HitList hits(results);
    Vector2 normal = Vector2{-dir.x, -dir.y}.normalized();
    // Walks the collider list instead of the broad phase, because the point to test depends on
    // each collider's z.
    for (Collider2D* c : w.colliders()) {
        if (!InMask(c, layerMask)) continue;
        // Distance along the unit ray to the collider's plane: from z -10 looking along +z, a
        // collider at z 0 gives t = 10.
        float t = (c->transform()->position().z - ray.origin.z) / dir.z;
        // Written as a negation so that a NaN t is skipped too.
        if (!(t >= 0 && t <= length)) continue;
        Vector3 p = ray.origin + dir * t;
        // t is the distance, and the fraction is relative to the clamped length: 10 on an
        // unlimited ray gives 0.00001. A zero length would divide by zero, so it yields fraction
        // 0.
        if (c->OverlapPoint({p.x, p.y})) hits.Insert({c, {p.x, p.y}, normal, t, length > 0 ? t / length : 0});
    }
    return hits.count();
}

bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) {
    // Reads stored contacts without a sync, so moving a transform does not change the answer by
    // itself.
    return PhysicsWorld2D::Get().contacts().IsTouching(a, b);
}

bool Physics2D::IsTouchingLayers(const Collider2D* collider, uint32_t layerMask) {
    return PhysicsWorld2D::Get().contacts().IsTouchingLayers(collider, layerMask);
}

void Physics2D::IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore) {
    // A missing collider or a pair of one with itself is quietly left alone.
    if (!a || !b || a == b) return;
    PhysicsWorld2D::Get().SetIgnored(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    return a && b && PhysicsWorld2D::Get().IsIgnored(a, b);
}

void Physics2D::SyncTransforms() { PhysicsWorld2D::Get().Sync(); }

}  // namespace engine
