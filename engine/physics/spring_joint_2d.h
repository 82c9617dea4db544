#pragma once
// A spring between the anchors with rest length `distance`; a frequency of 0 makes it rigid.
#include "engine/physics/joint_2d.h"

namespace engine {

class SpringJoint2D : public AnchoredJoint2D {
public:
    float distance() const { return distance_; }
    void SetDistance(float distance);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool on);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

    template <class V> void Fields(V& v) {
        AnchorFields(v);
        v("distance", distance_);
        v("autoConfigureDistance", autoConfigureDistance_);
        v("frequency", frequency_);
        v("dampingRatio", dampingRatio_);
    }

protected:
    const char* kindName() const override { return "SpringJoint2D"; }
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* owner) override;

private:
    float distance_ = 1.f;
    bool autoConfigureDistance_ = true;
    float frequency_ = 1.f;     // oscillations per second
    float dampingRatio_ = 0.f;  // 0 bounces on, 1 settles without overshoot
};

}  // namespace engine
