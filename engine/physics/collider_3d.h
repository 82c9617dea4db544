#pragma once
// 3D colliders for rays only: taps and pointer rays against touchable objects. They take no
// part in the simulation and make no contacts. They answer rays while enabled on an active
// object, on their object's layer.
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace engine {

struct RaycastHit;

class Collider3D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // Centre of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    // World box around the shape.
    virtual Bounds bounds() const = 0;
    // The ray's first entry into the shape within maxDistance (a ray starting inside misses).
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider3D() = default;
    template <class V> void BaseFields(V& v) {
        v("isTrigger", isTrigger_);
        v("center", center_);
    }

private:
    friend class Physics3D;
    bool isTrigger_ = false;
    Vector3 center_;
    int listIndex_ = -1;
};

// A box of `size`, turned and scaled with its transform.
class BoxCollider3D : public Collider3D {
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }
    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("size", size_);
    }

private:
    Vector3 size_{1, 1, 1};
};

// A sphere of `radius`; the largest scale axis scales it.
class SphereCollider3D : public Collider3D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("radius", radius_);
    }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
