/*
 * Holds the settings of a 2D body and passes them on to its Box2D body while body_ is set. Numeric
 * setters refuse bad values through Accepts, store the rest, then write to body_ directly; changes
 * that touch fixtures, body type or pending moves go through PhysicsWorld2D. Getters for motion
 * and pose read body_ when there is one and otherwise fall back to the stored field or the
 * transform. Angles are degrees in this interface and radians in Box2D, so they are converted at
 * each crossing.
 */
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>

#include "engine/core/log.h"
#include "engine/object/transform.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {
namespace {
PhysicsWorld2D& W() { return PhysicsWorld2D::Get(); }
}  // namespace

void Rigidbody2D::OnEnable() { W().Add(this); }

// Returns inRange unchanged, so callers can test and report in one expression. The flag is shared
// by all kinds of value: after a bad drag has been logged, a bad velocity on the same body is
// dropped silently.
bool Rigidbody2D::Accepts(bool inRange, const char* what) {
    if (!inRange && !rangeReported_) {
        rangeReported_ = true;  // once per body: a broken caller may try every frame
        Log::Error("Rigidbody2D on '" + name() + "': a " + what +
                   " that is not a number or out of range is ignored (further ones silently)");
    }
    return inRange;
}
void Rigidbody2D::OnDisable() { W().Remove(this); }

// The setters keep the previous value when they refuse one; here the bad value already sits in the
// field, so it is replaced by a default. A drag of -1 becomes 0, and a mass that is out of range
// becomes 1.
void Rigidbody2D::CheckAuthoredValues() {
    auto damping = [this](float& value, const char* what) {
        if (!Accepts(InPhysicsRange(value) && value >= 0, what)) value = 0;
    };
    damping(drag_, "drag");
    damping(angularDrag_, "angular drag");
    if (!Accepts(InPhysicsRange(gravityScale_), "gravity scale")) gravityScale_ = 1;
    if (!Accepts(InPhysicsRange(mass_), "mass")) mass_ = 1;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    // The stored speeds are what the getters return without a body, so they are cleared for a type
    // that does not move.
    if (type == RigidbodyType2D::Static) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    W().BodyTypeChanged(this);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Accepts(InPhysicsRange(v), "velocity")) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegreesPerRadian : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Accepts(InPhysicsRange(degreesPerSecond), "angular velocity")) return;
    angularVelocity_ = degreesPerSecond;
    // Box2D takes radians: 180 degrees per second arrives as about 3.14.
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Accepts(InPhysicsRange(scale), "gravity scale")) return;
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Box2D does not wake a body when its gravity scale changes, so a sleeping one would
        // otherwise hang where it is.
        body_->SetAwake(true);
    }
}

float Rigidbody2D::mass() const {
    if (useAutoMass_ && body_ && bodyType_ == RigidbodyType2D::Dynamic) {
        // Mass is worked out late, so a pending change is applied before Box2D's figure is read;
        // the cast lets a const getter do that. Kinematic and static bodies return the stored
        // mass, because Box2D reports 0 for them.
        if (massDirty_) W().ApplyMass(const_cast<Rigidbody2D*>(this));
        return body_->GetMass();
    }
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    if (!Accepts(InPhysicsRange(mass), "mass")) return;
    mass_ = mass;
    MarkMassDirty();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    // Fixture densities follow the flag.
    for (Collider2D* c : colliders_) W().Rebuild(c);
    MarkMassDirty();
}

void Rigidbody2D::SetDrag(float drag) {
    if (!Accepts(InPhysicsRange(drag) && drag >= 0, "drag")) return;
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!Accepts(InPhysicsRange(drag) && drag >= 0, "angular drag")) return;
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    W().FreezeRotationChanged(this);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    // Box2D's bullet flag extends continuous collision to other moving bodies, at a higher cost
    // per step.
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    W().SimulatedChanged(this);
}

void Rigidbody2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
    material_ = material;
    // Only colliders without a material of their own depend on the body's, so the others keep
    // their fixtures.
    for (Collider2D* c : colliders_)
        if (!c->sharedMaterial()) W().Rebuild(c);
}

Vector2 Rigidbody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!Accepts(InPhysicsRange(p), "position")) return;
    Transform* t = transform();
    // The z of the transform is kept, since physics only knows x and y. The sync that follows
    // brings the Box2D body along at once; without it position(), which reads body_, would still
    // return the old place.
    t->SetPosition({p.x, p.y, t->position().z});
    if (body_) W().SyncNow(this);
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle, so a body that has spun two full turns from 0 can read 720
    // here.
    if (body_) return body_->GetAngle() * kDegreesPerRadian;
    return transform()->eulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!Accepts(InPhysicsRange(degrees), "rotation")) return;
    Transform* t = transform();
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y, degrees});
    if (body_) W().SyncNow(this);
}

// With a body, this only records the target and asks the world for the move; the pose does not
// change during the call, and a second call before the move is taken up replaces the target.
// Without a body the transform is set straight away.
void Rigidbody2D::MovePosition(Vector2 target) {
    if (!Accepts(InPhysicsRange(target), "move target")) return;
    if (!body_) return SetPosition(target);
    moveTarget_ = target;
    movePosition_ = true;
    W().RequestMove(this);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!Accepts(InPhysicsRange(degrees), "rotation")) return;
    if (!body_) return SetRotation(degrees);
    moveAngle_ = degrees * kRadiansPerDegree;
    moveRotation_ = true;
    W().RequestMove(this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // The range check comes first, so a bad force is reported even when there is no dynamic body
    // to push.
    if (!Accepts(InPhysicsRange(force), "force") || !body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    // An impulse changes velocity at once (2 on a mass of 4 adds 0.5), while a force acts over the
    // next step. The true argument wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!Accepts(InPhysicsRange(force) && InPhysicsRange(worldPoint), "force") || !body_ ||
        bodyType_ != RigidbodyType2D::Dynamic)
        return;
    // A point away from the centre of mass also makes the body spin, unless the force points
    // straight through the centre.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Accepts(InPhysicsRange(torque), "torque") || !body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(body_->GetWorldCenter()) : position(); }
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsTouching(const Collider2D* collider) const {
    for (const Collider2D* c : colliders_)
        if (c->IsTouching(collider)) return true;
    return false;
}

int Rigidbody2D::GetAttachedColliders(std::span<Collider2D*> results) const {
    // Colliders can still be waiting for the world to attach them, so it is brought up to date
    // before the list is read.
    if (body_) W().Sync();
    // Fills no more than the caller's span: with five colliders and room for three, three are
    // written and 3 is returned, so a full span may mean there are more.
    size_t n = std::min(results.size(), colliders_.size());
    for (size_t i = 0; i < n; ++i) results[i] = colliders_[i];
    return static_cast<int>(n);
}

void Rigidbody2D::MarkMassDirty() {
    // Set before the world is called, so that without a body the need for a new mass stays on
    // record.
    massDirty_ = true;
    if (body_) W().ApplyMass(this);
}

}  // namespace engine
