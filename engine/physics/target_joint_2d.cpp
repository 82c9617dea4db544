/*
 * Drags the owner with a Box2D mouse joint. A new target or force limit goes straight into the
 * joint, while the other setters call Rebuild, as the anchor and the spring values are worked out
 * in CreateJoint.
 */
#include "engine/physics/target_joint_2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>

#include "engine/object/transform.h"
#include "engine/physics/box2d_convert.h"

namespace engine {

void TargetJoint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Rebuild();
}

void TargetJoint2D::SetTarget(Vector2 worldPoint) {
    // A refused point changes nothing: the old target and the auto-configure flag both stay.
    if (!InPhysicsRange(worldPoint)) return;
    target_ = worldPoint;
    autoConfigureTarget_ = false;  // an explicit target stays
    if (joint()) static_cast<b2MouseJoint*>(joint())->SetTarget(ToB2(worldPoint));
}

void TargetJoint2D::SetAutoConfigureTarget(bool on) {
    autoConfigureTarget_ = on;
    Rebuild();
}

void TargetJoint2D::SetMaxForce(float force) {
    maxForce_ = force;
    if (joint()) static_cast<b2MouseJoint*>(joint())->SetMaxForce(force);
}

void TargetJoint2D::SetFrequency(float hertz) {
    frequency_ = hertz;
    Rebuild();
}

void TargetJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Rebuild();
}

b2Joint* TargetJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* owner) {
    Vector3 w = transform()->TransformPoint({anchor_.x, anchor_.y, 0});
    Vector2 anchorWorld{w.x, w.y};
    // Each creation overwrites the target here, so the spring starts relaxed, with nothing to
    // pull.
    if (autoConfigureTarget_) target_ = anchorWorld;
    b2MouseJointDef d;
    d.bodyA = connected;
    d.bodyB = owner;
    d.target = ToB2(anchorWorld);  // Box2D fixes the anchor on the owner from this
    d.maxForce = maxForce_;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, connected, owner);
    d.collideConnected = enableCollision();
    auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&d));
    // The real target is set only after the anchor is fixed. With the anchor at (1, 0) and the
    // target at (4, 0), the owner is pulled 3 units to the right.
    joint->SetTarget(ToB2(target_));
    return joint;
}

}  // namespace engine
