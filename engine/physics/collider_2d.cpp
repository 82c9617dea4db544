/*
 * Holds what the collider kinds share: settings, queries and problem reports, with the shape
 * itself left to each kind's BuildGeometry. Enabling and disabling add the collider to the physics
 * world and remove it. While it is registered, a changed shape setting asks that world for a
 * rebuild, and a changed trigger flag has its own, separate notice. Queries that read the attached
 * body or the fixtures call Sync first, because pending changes can replace them.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/b2_fixture.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (registered_) PhysicsWorld2D::Get().TriggerChanged(this);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
    material_ = material;
    ShapeChanged();
}

PhysicsMaterial2D Collider2D::material() const { return MaterialWith(attachedRigidbody()); }

// The collider's own material wins, then the one shared by the body, then a default-constructed
// one.
PhysicsMaterial2D Collider2D::MaterialWith(const Rigidbody2D* body) const {
    if (material_) return *material_;
    if (body && body->sharedMaterial()) return *body->sharedMaterial();
    return {};
}

float Collider2D::friction() const { return material().friction; }
float Collider2D::bounciness() const { return material().bounciness; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (registered_) PhysicsWorld2D::Get().Sync();  // a parent may have changed
    return attached_;
}

// Builds the shape afresh from the current transform, in the geometry object held by the physics
// world, so it needs no registration. A shape that was left out gives bounds of zero size at the
// transform's position.
Bounds Collider2D::bounds() const {
    ColliderGeometry& g = PhysicsWorld2D::Get().geometry();
    g.Begin();
    BuildGeometry(g);
    Vector3 p = transform()->position();
    if (g.empty()) return Bounds(p, Vector3::zero());
    b2AABB box = g.Bounds();
    return Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y, p.z}, {box.upperBound.x, box.upperBound.y, p.z});
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!registered_) return false;
    PhysicsWorld2D::Get().Sync();
    // Read only after Sync; a collider without an enabled body contains no point.
    if (!body_ || !body_->IsEnabled()) return false;
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return PhysicsWorld2D::Get().contacts().IsTouching(this, other);
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
    return PhysicsWorld2D::Get().contacts().IsTouchingLayers(this, layerMask);
}

void Collider2D::OnEnable() { PhysicsWorld2D::Get().Add(this); }
void Collider2D::OnDisable() { PhysicsWorld2D::Get().Remove(this); }
void Collider2D::OnDestroy() { PhysicsWorld2D::Get().ForgetIgnores(this); }

// Logs a problem once per severity: a warning followed by a refusal logs both, but after a refusal
// further reports stay silent. problem_ is set even when the message is held back, and nothing at
// all happens while reporting_ is off.
void Collider2D::Report(const char* problem, bool refused) const {
    if (!reporting_) return;
    problem_ = true;
    const int level = refused ? 2 : 1;  // a refusal is logged even after a warning
    if (reported_ >= level) return;
    reported_ = level;
    std::string text = std::string(kindName()) + " on '" + name() + "' " + problem;
    if (refused)
        Log::Error(text);
    else
        Log::Warning(text);
}

void Collider2D::ShapeChanged() {
    if (registered_) PhysicsWorld2D::Get().Rebuild(this);
}

// Small accessors of the contact and hit records, here beside the collider they read.
GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }
// Goes through attachedRigidbody, so reading it from a hit can run a Sync.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
