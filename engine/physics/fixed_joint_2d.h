#pragma once
// Holds the owner at its place and turn relative to the connected body (a weld); a frequency
// above 0 lets it give like a spring.
#include "engine/physics/joint_2d.h"

namespace engine {

class FixedJoint2D : public AnchoredJoint2D {
public:
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);
    float referenceAngle() const { return referenceAngle_; }

    template <class V> void Fields(V& v) {
        AnchorFields(v);
        v("frequency", frequency_);
        v("dampingRatio", dampingRatio_);
    }

protected:
    const char* kindName() const override { return "FixedJoint2D"; }
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* owner) override;

private:
    float frequency_ = 0.f;     // 0: rigid
    float dampingRatio_ = 0.f;
    float referenceAngle_ = 0;  // degrees, set when the joint is made
};

}  // namespace engine
