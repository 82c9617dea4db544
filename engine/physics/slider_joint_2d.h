#pragma once
// The owner slides along a line through the anchor at `angle` (degrees, world space when the
// joint is made, then turning with the connected body), with an optional motor and limits.
#include "engine/physics/joint_2d.h"
#include "engine/physics/joint_motor_2d.h"

namespace engine {

class SliderJoint2D : public AnchoredJoint2D {
public:
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    // On: the line runs from the connected anchor to the anchor when the joint is made.
    bool autoConfigureAngle() const { return autoConfigureAngle_; }
    void SetAutoConfigureAngle(bool on);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    // Speed in units/s; maxMotorTorque is the motor's force (N).
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointTranslationLimits2D limits() const { return limits_; }
    void SetLimits(JointTranslationLimits2D limits);

    JointLimitState2D limitState() const;
    float jointTranslation() const;  // units along the line
    float jointSpeed() const;        // units/s

    template <class V> void Fields(V& v) {
        AnchorFields(v);
        v("angle", angle_);
        v("autoConfigureAngle", autoConfigureAngle_);
        v("useMotor", useMotor_);
        v("motor", motor_);
        v("useLimits", useLimits_);
        v("limits", limits_);
    }

protected:
    const char* kindName() const override { return "SliderJoint2D"; }
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* owner) override;

private:
    float angle_ = 0;
    bool autoConfigureAngle_ = true;
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointTranslationLimits2D limits_;
};

}  // namespace engine
