/*
 * Ties a joint component's life to the physics world: enabling adds it, disabling removes it, and
 * changes to what the joint is built from ask for a rebuild. AnchoredJoint2D also turns its
 * authored anchors into the world points that derived joints build from.
 */
#include "engine/physics/joint_2d.h"

#include <box2d/b2_joint.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/game_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool collide) {
    if (collide == enableCollision_) return;
    enableCollision_ = collide;
    Rebuild();
}

Vector2 Joint2D::reactionForce() const {
    float dt = Time::fixedDeltaTime();
    // Box2D wants the inverse time step; without a live joint or a positive step the result is
    // zero.
    return joint_ && dt > 0 ? FromB2(joint_->GetReactionForce(1.f / dt)) : Vector2{};
}

float Joint2D::reactionTorque() const {
    float dt = Time::fixedDeltaTime();
    return joint_ && dt > 0 ? joint_->GetReactionTorque(1.f / dt) : 0.f;
}

void Joint2D::OnEnable() { PhysicsWorld2D::Get().Add(this); }
void Joint2D::OnDisable() { PhysicsWorld2D::Get().Remove(this); }
void Joint2D::Rebuild() { PhysicsWorld2D::Get().Rebuild(this); }

void AnchoredJoint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Rebuild();
}

void AnchoredJoint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    Rebuild();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    Rebuild();
}

// For example, unrotated and unscaled, an owner at (2, 0) with anchor (1, 0) gives (3, 0); with
// autoConfigure and a connected body at (5, 0), connectedAnchor becomes (-2, 0).
bool AnchoredJoint2D::WorldAnchors(Vector2& ownerWorld, Vector2& connectedWorld) {
    Vector3 w = transform()->TransformPoint({anchor_.x, anchor_.y, 0});
    ownerWorld = {w.x, w.y};
    Rigidbody2D* other = connectedBody();
    if (autoConfigure_) {
        connectedWorld = ownerWorld;
        connectedAnchor_ = other ? other->transform()->InverseTransformPoint(w).xy() : ownerWorld;
    } else {
        connectedWorld = other ? other->transform()->TransformPoint({connectedAnchor_.x, connectedAnchor_.y, 0}).xy()
                               : connectedAnchor_;
    }
    // Checked after the transforms, since a valid local anchor can still land out of range in the
    // world.
    if (InPhysicsRange(ownerWorld) && InPhysicsRange(connectedWorld)) return true;
    Log::Error(std::string(kindName()) + " on '" + name() + "': an anchor is not a number or out of range; not made");
    return false;
}

}  // namespace engine
