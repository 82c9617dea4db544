/*
 * Switches a joint off and raises OnJointBroken, either at once through BreakJoint or when Update
 * finds the reaction force outside its limits.
 */
#include "game/mechanisms/distance_joint_breaker.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace tavlin {

void DistanceJointBreaker::BreakJoint() {
    if (joint) joint->SetEnabled(false);
    if (onDisableJoint) onDisableJoint->Action(gameObject());
    OnJointBroken.Raise();
}

void DistanceJointBreaker::Update() {
    if (!joint) {
        if (!reportedMissing_) {
            reportedMissing_ = true;
            engine::Log::Error(std::string("DistanceJointBreaker on '") + gameObject()->name() + "' has no joint");
        }
        return;
    }
    // A joint already let go has nothing left to break.
    if (!joint->enabled()) return;
    engine::Vector2 force = joint->reactionForce();
    bool outside = force.x < minX || force.x > maxX || force.y < minY || force.y > maxY;
    // One axis out of range is enough, and the limits themselves still hold. With lastTimeEnabled
    // at 10, the joint cannot break here until the time is past 10.25.
    if (!outside || engine::Time::time() - lastTimeEnabled <= BEFORE_BREAK) return;
    if (onDisableJoint) onDisableJoint->Action(gameObject());
    joint->SetEnabled(false);
    OnJointBroken.Raise();
}

}  // namespace tavlin
