#pragma once
// DistanceJointBreaker: lets go of a joint once the force on it leaves a box of limits, but never
// in the first moments after a fish nose switched it on.
#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/joint_2d.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class DistanceJointBreaker : public engine::Behaviour {
public:
    static constexpr float BEFORE_BREAK = 0.25f;  // seconds after switching on without force breaks

    engine::Ref<engine::Joint2D> joint;
    engine::Event<> OnJointBroken;
    engine::Ref<GameplayAction> onEnableJoint;   // fired by a nose when it switches the joint on
    engine::Ref<GameplayAction> onDisableJoint;  // fired when the joint breaks
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // the allowed box of the reaction force
    float lastTimeEnabled = 0;

    template <class V> void Fields(V& v) {
        v("joint", joint);
        v("onEnableJoint", onEnableJoint);
        v("onDisableJoint", onDisableJoint);
        v("minX", minX);
        v("maxX", maxX);
        v("minY", minY);
        v("maxY", maxY);
        v("lastTimeEnabled", lastTimeEnabled);
    }

    void BreakJoint();
    void Update() override;

private:
    bool reportedMissing_ = false;
};

}  // namespace tavlin
