/*
 * Builds a Box2D distance joint between the two anchors, springy or rigid depending on the
 * frequency. Each setter stores its value and calls Rebuild, because length, stiffness and damping
 * are worked out together in CreateJoint.
 */
#include "engine/physics/spring_joint_2d.h"

#include <algorithm>
#include <cfloat>

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics/box2d_convert.h"

namespace engine {

void SpringJoint2D::SetDistance(float distance) {
    distance_ = distance;
    Rebuild();
}
void SpringJoint2D::SetAutoConfigureDistance(bool on) {
    autoConfigureDistance_ = on;
    Rebuild();
}
void SpringJoint2D::SetFrequency(float hertz) {
    frequency_ = hertz;
    Rebuild();
}
void SpringJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Rebuild();
}

b2Joint* SpringJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* owner) {
    Vector2 ownerWorld, connectedWorld;
    if (!WorldAnchors(ownerWorld, connectedWorld)) return nullptr;
    b2DistanceJointDef d;
    d.bodyA = connected;
    d.bodyB = owner;
    d.localAnchorA = b2MulT(connected->GetTransform(), ToB2(connectedWorld));
    d.localAnchorB = b2MulT(owner->GetTransform(), ToB2(ownerWorld));
    if (autoConfigureDistance_) distance_ = (ownerWorld - connectedWorld).magnitude();
    // Keeps the length above zero and stores the result, so distance() reports the length in use.
    distance_ = std::max(distance_, b2_linearSlop);
    d.length = distance_;
    // A spring may stretch freely, so its range is left open and stiffness alone pulls it back.
    // Without stiffness an open range would hold nothing, so the rigid case pins both ends to the
    // distance.
    if (frequency_ > 0) {
        d.minLength = 0;
        d.maxLength = FLT_MAX;
        b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, connected, owner);
    } else {
        d.minLength = d.maxLength = distance_;
    }
    d.collideConnected = enableCollision();
    return world.CreateJoint(&d);
}

}  // namespace engine
