/*
 * Builds a Box2D distance joint between two bodies from their world anchors, holding them at a set
 * distance or only limiting how far apart they get. Changing a setting calls Rebuild.
 */
#include "engine/physics/distance_joint_2d.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics/box2d_convert.h"

namespace engine {
namespace {
b2DistanceJointDef DistanceJointDef(b2Body* connected, b2Body* owner, Vector2 ownerWorld, Vector2 connectedWorld,
                                    bool autoDistance, float& distance) {
    b2DistanceJointDef d;
    d.bodyA = connected;
    d.bodyB = owner;
    d.localAnchorA = b2MulT(connected->GetTransform(), ToB2(connectedWorld));
    d.localAnchorB = b2MulT(owner->GetTransform(), ToB2(ownerWorld));
    // distance is the caller's own member, so the measured value replaces the stored one.
    if (autoDistance) distance = (ownerWorld - connectedWorld).magnitude();
    // Anchors at the same spot would give length 0; this raises it to b2_linearSlop.
    distance = std::max(distance, b2_linearSlop);
    d.length = distance;
    return d;
}
}  // namespace

void DistanceJoint2D::SetDistance(float distance) {
    distance_ = distance;
    Rebuild();
}
void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
    autoConfigureDistance_ = on;
    Rebuild();
}
void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    Rebuild();
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* owner) {
    Vector2 ownerWorld, connectedWorld;
    if (!WorldAnchors(ownerWorld, connectedWorld)) return nullptr;
    b2DistanceJointDef d = DistanceJointDef(connected, owner, ownerWorld, connectedWorld, autoConfigureDistance_, distance_);
    // Read after the definition is made, which may have changed distance_. At distance 3 the range
    // is 0 to 3 with maxDistanceOnly_, else exactly 3.
    d.minLength = maxDistanceOnly_ ? 0.f : distance_;
    d.maxLength = distance_;
    d.collideConnected = enableCollision();
    return world.CreateJoint(&d);
}

}  // namespace engine
