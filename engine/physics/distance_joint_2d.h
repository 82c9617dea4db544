#pragma once
// Keeps the anchors `distance` apart, as a rigid rod, or with maxDistanceOnly as a rope that
// goes slack when they come closer.
#include "engine/physics/joint_2d.h"

namespace engine {

class DistanceJoint2D : public AnchoredJoint2D {
public:
    float distance() const { return distance_; }
    void SetDistance(float distance);
    // On: the distance is taken from the anchors when the joint is made.
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool on);

    template <class V> void Fields(V& v) {
        AnchorFields(v);
        v("distance", distance_);
        v("autoConfigureDistance", autoConfigureDistance_);
        v("maxDistanceOnly", maxDistanceOnly_);
    }

protected:
    const char* kindName() const override { return "DistanceJoint2D"; }
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* owner) override;

private:
    float distance_ = 1.f;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
