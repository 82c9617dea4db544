/*
 * Welds the owner to the connected body at their anchors, in the pose they have when CreateJoint
 * runs. Both spring setters rebuild the joint, since stiffness and damping are computed there.
 */
#include "engine/physics/fixed_joint_2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics/box2d_convert.h"

namespace engine {

void FixedJoint2D::SetFrequency(float hertz) {
    frequency_ = hertz;
    Rebuild();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Rebuild();
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* owner) {
    Vector2 ownerWorld, connectedWorld;
    if (!WorldAnchors(ownerWorld, connectedWorld)) return nullptr;
    b2WeldJointDef d;
    d.bodyA = connected;
    d.bodyB = owner;
    d.localAnchorA = b2MulT(connected->GetTransform(), ToB2(connectedWorld));
    d.localAnchorB = b2MulT(owner->GetTransform(), ToB2(ownerWorld));
    // The present turn between the bodies becomes the rest angle, so making the weld does not
    // twist them.
    d.referenceAngle = owner->GetAngle() - connected->GetAngle();
    referenceAngle_ = d.referenceAngle * kDegreesPerRadian;
    // Left at zero, stiffness and damping give a rigid weld.
    if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, connected, owner);
    d.collideConnected = enableCollision();
    return world.CreateJoint(&d);
}

}  // namespace engine
