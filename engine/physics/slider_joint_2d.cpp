/*
 * Keeps the slider settings and builds a Box2D prismatic joint from them. The motor and limit
 * setters store their value and push it into the joint if there is one; the angle setters call
 * Rebuild, since the axis is fixed when a joint is made. CreateJoint reads the same fields, so
 * values set while no joint exists take effect at the next creation.
 */
#include "engine/physics/slider_joint_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics/box2d_convert.h"

namespace engine {
namespace {
b2PrismaticJoint* Prismatic(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }
}  // namespace

void SliderJoint2D::SetAngle(float degrees) {
    angle_ = degrees;
    Rebuild();
}

void SliderJoint2D::SetAutoConfigureAngle(bool on) {
    autoConfigureAngle_ = on;
    Rebuild();
}

void SliderJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (joint()) Prismatic(joint())->EnableMotor(on);
}

void SliderJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    if (joint()) {
        Prismatic(joint())->SetMotorSpeed(motor.motorSpeed);
        Prismatic(joint())->SetMaxMotorForce(motor.maxMotorTorque);
    }
}

void SliderJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    if (joint()) Prismatic(joint())->EnableLimit(on);
}

void SliderJoint2D::SetLimits(JointTranslationLimits2D limits) {
    limits_ = limits;
    if (joint()) Prismatic(joint())->SetLimits(std::min(limits.min, limits.max), std::max(limits.min, limits.max));
}

JointLimitState2D SliderJoint2D::limitState() const {
    if (!useLimits_) return JointLimitState2D::Inactive;
    float lo = std::min(limits_.min, limits_.max), hi = std::max(limits_.min, limits_.max);
    // Below two slops the bands at both ends would overlap, so the limits count as equal. With a
    // slop of 0.005, limits 1 and 1.008 do (0.008 < 0.01). This needs no joint, hence its place
    // before the joint test.
    if (hi - lo < 2 * b2_linearSlop) return JointLimitState2D::EqualLimits;
    if (!joint()) return JointLimitState2D::Inactive;
    float t = jointTranslation();
    if (t <= lo + b2_linearSlop) return JointLimitState2D::LowerLimit;
    if (t >= hi - b2_linearSlop) return JointLimitState2D::UpperLimit;
    return JointLimitState2D::Inactive;
}

float SliderJoint2D::jointTranslation() const { return joint() ? Prismatic(joint())->GetJointTranslation() : 0.f; }
float SliderJoint2D::jointSpeed() const { return joint() ? Prismatic(joint())->GetJointSpeed() : 0.f; }

b2Joint* SliderJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* owner) {
    Vector2 ownerWorld, connectedWorld;
    if (!WorldAnchors(ownerWorld, connectedWorld)) return nullptr;
    Vector2 apart = ownerWorld - connectedWorld;
    // Anchors that nearly coincide give no direction, so the stored angle is kept. Otherwise it is
    // overwritten: an owner anchor 2 units straight above the connected one gives 90 degrees, and
    // the translation starts at 2, not 0.
    if (autoConfigureAngle_ && apart.magnitude() > b2_linearSlop) angle_ = std::atan2(apart.y, apart.x) * kDegreesPerRadian;
    float a = angle_ * kRadiansPerDegree;
    b2PrismaticJointDef d;
    d.bodyA = connected;
    d.bodyB = owner;
    d.localAnchorA = b2MulT(connected->GetTransform(), ToB2(connectedWorld));
    d.localAnchorB = b2MulT(owner->GetTransform(), ToB2(ownerWorld));
    // Only the rotation is undone, as an axis is a direction and must not be shifted by the body's
    // position.
    d.localAxisA = b2MulT(connected->GetTransform().q, b2Vec2(std::cos(a), std::sin(a)));
    // The present relative angle becomes the one the joint holds, so the owner doesn't snap round
    // on creation.
    d.referenceAngle = owner->GetAngle() - connected->GetAngle();
    d.enableLimit = useLimits_;
    d.lowerTranslation = std::min(limits_.min, limits_.max);
    d.upperTranslation = std::max(limits_.min, limits_.max);
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed;
    d.maxMotorForce = motor_.maxMotorTorque;
    d.collideConnected = enableCollision();
    return world.CreateJoint(&d);
}

}  // namespace engine
