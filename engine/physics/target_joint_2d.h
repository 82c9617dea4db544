#pragma once
// Pulls the owner's anchor towards a world `target` like a spring with a force limit (dragging,
// following a point). The connected body plays no part.
#include "engine/physics/joint_2d.h"

namespace engine {

class TargetJoint2D : public Joint2D {
public:
    // In the owner's local space.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    Vector2 target() const { return target_; }
    void SetTarget(Vector2 worldPoint);
    // On: the target starts where the anchor is when the joint is made.
    bool autoConfigureTarget() const { return autoConfigureTarget_; }
    void SetAutoConfigureTarget(bool on);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float force);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("anchor", anchor_);
        v("target", target_);
        v("autoConfigureTarget", autoConfigureTarget_);
        v("maxForce", maxForce_);
        v("frequency", frequency_);
        v("dampingRatio", dampingRatio_);
    }

protected:
    const char* kindName() const override { return "TargetJoint2D"; }
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* owner) override;

private:
    Vector2 anchor_;
    Vector2 target_;
    bool autoConfigureTarget_ = true;
    float maxForce_ = 10000.f;  // N
    float frequency_ = 5.f;
    float dampingRatio_ = 1.f;
};

}  // namespace engine
