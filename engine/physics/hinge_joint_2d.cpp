/*
 * Builds a Box2D revolute joint from the authored anchors, motor and limits, and reads its state
 * back in degrees. The motor and limit setters store the value and pass it straight to a live
 * joint, so no rebuild is needed. Without a live joint the stored value waits for CreateJoint.
 */
#include "engine/physics/hinge_joint_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics/box2d_convert.h"

namespace engine {
namespace {
constexpr float kAtLimitDegrees = 0.5f;  // the solver lets a resting joint sit a hair past its limit
b2RevoluteJoint* Revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (joint()) Revolute(joint())->EnableMotor(on);
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    if (joint()) {
        Revolute(joint())->SetMotorSpeed(motor.motorSpeed * kRadiansPerDegree);
        Revolute(joint())->SetMaxMotorTorque(motor.maxMotorTorque);
    }
}

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    if (joint()) Revolute(joint())->EnableLimit(on);
}

// Limits may be authored in either order, but Box2D needs lower <= upper: 30 and -10 become
// -10..30. The stored pair keeps its order.
void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    if (joint())
        Revolute(joint())->SetLimits(std::min(limits.min, limits.max) * kRadiansPerDegree,
                                     std::max(limits.min, limits.max) * kRadiansPerDegree);
}

JointLimitState2D HingeJoint2D::limitState() const {
    if (!useLimits_) return JointLimitState2D::Inactive;
    float lo = std::min(limits_.min, limits_.max), hi = std::max(limits_.min, limits_.max);
    // Tested before the joint, so equal limits are reported even when none is live. A range under
    // 1 degree, such as 10 to 10.6, counts as equal because the two end bands would overlap.
    if (hi - lo < 2 * kAtLimitDegrees) return JointLimitState2D::EqualLimits;
    if (!joint()) return JointLimitState2D::Inactive;
    float a = jointAngle();
    // With limits 0 and 90, 0.3 reads as lower, 89.6 as upper and 45 as inactive.
    if (a <= lo + kAtLimitDegrees) return JointLimitState2D::LowerLimit;
    if (a >= hi - kAtLimitDegrees) return JointLimitState2D::UpperLimit;
    return JointLimitState2D::Inactive;
}

float HingeJoint2D::jointAngle() const { return joint() ? Revolute(joint())->GetJointAngle() * kDegreesPerRadian : 0.f; }
float HingeJoint2D::jointSpeed() const { return joint() ? Revolute(joint())->GetJointSpeed() * kDegreesPerRadian : 0.f; }
float HingeJoint2D::GetMotorTorque(float timeStep) const {
    // Box2D takes the inverse step, hence the check against zero.
    return joint() && timeStep > 0 ? Revolute(joint())->GetMotorTorque(1.f / timeStep) : 0.f;
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* owner) {
    Vector2 ownerWorld, connectedWorld;
    if (!WorldAnchors(ownerWorld, connectedWorld)) return nullptr;
    b2RevoluteJointDef d;
    d.bodyA = connected;
    d.bodyB = owner;
    // Body transforms carry no scale, so the local anchors are derived from world points, not
    // copied from the authored ones.
    d.localAnchorA = b2MulT(connected->GetTransform(), ToB2(connectedWorld));
    d.localAnchorB = b2MulT(owner->GetTransform(), ToB2(ownerWorld));
    d.referenceAngle = owner->GetAngle() - connected->GetAngle();
    referenceAngle_ = d.referenceAngle * kDegreesPerRadian;
    d.enableLimit = useLimits_;
    d.lowerAngle = std::min(limits_.min, limits_.max) * kRadiansPerDegree;
    d.upperAngle = std::max(limits_.min, limits_.max) * kRadiansPerDegree;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kRadiansPerDegree;
    d.maxMotorTorque = motor_.maxMotorTorque;
    d.collideConnected = enableCollision();
    return world.CreateJoint(&d);
}

}  // namespace engine
