#pragma once
// Physics2D: the 2D world's settings and queries.
//
// Queries fill caller-owned buffers and return how many entries they wrote; they allocate
// nothing. Every query reports triggers too (callers filter by isTrigger or tag) and honours a
// layer mask (bit n = layer n). Overlap and point queries list colliders in creation order; casts
// list hits nearest first, one per collider; a full buffer keeps the first N. A cast that starts
// inside a collider hits it at fraction 0. Transform changes reach the physics world before
// every query.
#include <cstdint>
#include <limits>
#include <span>

#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    // Casts reach at most this far (an "unlimited" ray included).
    static constexpr float kMaxCastDistance = 1e6f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // Default (0, -9.81).
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // Colliders containing the point.
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);
    static int OverlapPoint(Vector2 point, std::span<Collider2D*> results, uint32_t layerMask = kAllLayers);
    // Colliders overlapping a circle.
    static Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = kAllLayers);
    static int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                             uint32_t layerMask = kAllLayers);
    // Colliders overlapping a box of `size` turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask = kAllLayers);
    static int OverlapBox(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                          uint32_t layerMask = kAllLayers);
    // Colliders overlapping the axis-aligned box with corners a and b.
    static Collider2D* OverlapArea(Vector2 a, Vector2 b, uint32_t layerMask = kAllLayers);
    static int OverlapArea(Vector2 a, Vector2 b, std::span<Collider2D*> results, uint32_t layerMask = kAllLayers);

    // The nearest hit along the ray (direction need not be unit length).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kUnlimited,
                                uint32_t layerMask = kAllLayers);
    static int RaycastAll(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                          float distance = kUnlimited, uint32_t layerMask = kAllLayers);
    // Rays from start to end.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, uint32_t layerMask = kAllLayers);
    static int LinecastAll(Vector2 start, Vector2 end, std::span<RaycastHit2D> results,
                           uint32_t layerMask = kAllLayers);
    // A 3D ray (a camera's, through the pointer) against the 2D colliders, each standing in the
    // plane of its object's z; nearest the ray's origin first.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kUnlimited,
                                           uint32_t layerMask = kAllLayers);
    static int GetRayIntersectionAll(const Ray& ray, std::span<RaycastHit2D> results, float distance = kUnlimited,
                                     uint32_t layerMask = kAllLayers);

    // As of the last physics step.
    static bool IsTouching(const Collider2D* a, const Collider2D* b);
    static bool IsTouchingLayers(const Collider2D* collider, uint32_t layerMask = kAllLayers);
    // The pair stops (or starts again) colliding and triggering; kept until either collider is destroyed.
    static void IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    // Brings the physics world up to date with the transforms now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace engine
