#pragma once
// A pin: the owner turns about the anchor, optionally driven by a motor and held between angle
// limits. Angles count counter-clockwise, from the turn between the bodies when the joint was made.
#include "engine/physics/joint_2d.h"
#include "engine/physics/joint_motor_2d.h"

namespace engine {

class HingeJoint2D : public AnchoredJoint2D {
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);

    // Inactive 0, at the lower limit 1, at the upper limit 2, limits equal 3.
    JointLimitState2D limitState() const;
    float jointAngle() const;      // degrees
    float jointSpeed() const;      // degrees/s
    float referenceAngle() const { return referenceAngle_; }
    float GetMotorTorque(float timeStep) const;

    template <class V> void Fields(V& v) {
        AnchorFields(v);
        v("useMotor", useMotor_);
        v("motor", motor_);
        v("useLimits", useLimits_);
        v("limits", limits_);
    }

protected:
    const char* kindName() const override { return "HingeJoint2D"; }
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* owner) override;

private:
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    float referenceAngle_ = 0;  // degrees, set when the joint is made
};

}  // namespace engine
