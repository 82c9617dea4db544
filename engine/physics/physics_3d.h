#pragma once
// Physics3D: rays against the 3D ray colliders (BoxCollider3D, SphereCollider3D). Cameras make
// the rays (a screen point through the main or a given camera); here they meet colliders on the
// chosen layers. Results fill caller-owned buffers, nearest first; nothing is allocated.
#include <cstdint>
#include <limits>
#include <span>

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider3D;
class GameObject;
class Transform;

struct RaycastHit {
    Collider3D* collider = nullptr;
    Vector3 point;       // where the ray enters the shape
    Vector3 normal;      // outward surface normal there
    float distance = 0;  // from the ray's origin

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics3D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // The nearest hit; false when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnlimited,
                        uint32_t layerMask = kAllLayers, bool ignoreTriggers = false);
    // Every hit by distance (ties in creation order); returns the count written.
    static int RaycastAll(const Ray& ray, uint32_t layerMask, std::span<RaycastHit> hits, bool ignoreTriggers,
                          float maxDistance = kUnlimited);

    // Registration, from the colliders' enabled and disabled calls.
    static void Add(Collider3D* collider);
    static void Remove(Collider3D* collider);
};

}  // namespace engine
