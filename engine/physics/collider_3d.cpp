/*
 * Answers rays against boxes and spheres placed by their transforms, and gives world boxes around
 * them. Enabling a collider hands it to Physics3D and disabling takes it back. Nothing is cached:
 * each query reads the transform, centre and size as they are at that moment, so setters need no
 * follow-up call. Both ray tests fill the hit record only once a hit is certain, so a miss leaves
 * it untouched.
 */
#include "engine/physics/collider_3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/transform.h"
#include "engine/physics/physics_3d.h"

namespace engine {
namespace {

// A scale of 0 becomes 1, so that dividing a normal by it stays finite.
Vector3 SafeScale(Vector3 s) {
    auto fix = [](float v) { return v == 0 ? 1.f : v; };
    return {fix(s.x), fix(s.y), fix(s.z)};
}

}  // namespace

void Collider3D::OnEnable() { Physics3D::Add(this); }
void Collider3D::OnDisable() { Physics3D::Remove(this); }

Bounds BoxCollider3D::bounds() const {
    const Transform* t = transform();
    Vector3 h = size_ * 0.5f;
    Bounds b(t->TransformPoint(center() - h), Vector3::zero());
    for (int i = 1; i < 8; ++i) {
        // The three low bits of i pick the signs: i = 5 gives (+x, -y, +z). Corner 0, all minus,
        // already started the box.
        Vector3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        b.Encapsulate(t->TransformPoint(center() + corner));
    }
    return b;
}

bool BoxCollider3D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform* t = transform();
    // In the box's own space the ray keeps its parameter, so t below is the world distance.
    Vector3 o = t->InverseTransformPoint(ray.origin) - center();
    Vector3 d = t->InverseTransformVector(ray.direction);
    Vector3 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f, std::fabs(size_.z) * 0.5f};
    const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z}, ha[3] = {h.x, h.y, h.z};
    float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces never crosses them, so it misses unless it starts
        // between them; this also avoids dividing by zero.
        if (da[i] == 0) {
            if (oa[i] < -ha[i] || oa[i] > ha[i]) return false;
            continue;
        }
        // With half size 1, a ray from x = -5 along +x gets t1 = 4 and t2 = 6: it enters at 4
        // through the lower face.
        float t1 = (-ha[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
        float s = -1;  // entering through the lower face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > enter) {
            enter = t1;
            axis = i;
            side = s;
        }
        exit = std::min(exit, t2);
        // The ray has left one pair of faces before entering another, so it passes the box by.
        if (enter > exit) return false;
    }
    if (axis < 0 || enter < 0 || enter > maxDistance) return false;  // starting inside misses
    Vector3 n{axis == 0 ? side : 0.f, axis == 1 ? side : 0.f, axis == 2 ? side : 0.f};
    Vector3 s = SafeScale(t->lossyScale());
    hit.collider = const_cast<BoxCollider3D*>(this);
    hit.distance = enter;
    hit.point = ray.origin + ray.direction * enter;
    // The normal has one non-zero part, so only the sign of the scale matters after normalizing: a
    // mirrored axis turns it round.
    hit.normal = t->TransformDirection({n.x / s.x, n.y / s.y, n.z / s.z}).normalized();
    return true;
}

Bounds SphereCollider3D::bounds() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    float r = std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return Bounds(t->TransformPoint(center()), Vector3::one() * (2 * r));
}

bool SphereCollider3D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    float r = std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vector3 c = t->TransformPoint(center());
    Vector3 d = ray.direction.normalized();
    Vector3 m = ray.origin - c;
    float b = Vector3::Dot(m, d), k = Vector3::Dot(m, m) - r * r;
    if (k < 0) return false;  // starting inside misses
    float disc = b * b - k;
    // A negative disc means the line passes the sphere by; b above 0 means the ray heads away from
    // the centre.
    if (disc < 0 || b > 0) return false;
    // The nearer root is the entry. From 5 units away, aimed at the centre of a sphere of radius
    // 1: b = -5, k = 24, disc = 1, so at = 4.
    float at = -b - std::sqrt(disc);
    if (at < 0 || at > maxDistance) return false;
    hit.collider = const_cast<SphereCollider3D*>(this);
    hit.distance = at;
    hit.point = ray.origin + d * at;
    hit.normal = (hit.point - c).normalized();
    return true;
}

}  // namespace engine
