#pragma once
// OneUseSeeSaw: a see-saw both children ride; the switch key swings it at each end, handing the
// controls from one child to the other. After maxUse swings it gives the controls back for good.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/physics/hinge_joint_2d.h"
#include "game/mechanisms/control_takeover.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class OneUseSeeSaw : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> boySpot, girlSpot;  // where the children sit
    float timesUsed = 0;      // run time: swings so far
    float triggerNumber = 3;  // interrupt runs while timesUsed equals it
    float maxUse = 6;
    engine::Ref<GameplayAction> interrupt, end;
    engine::JointMotor2D m;   // read from the joint on first run
    ControlTakeover takeover;

    template <class V> void Fields(V& v) {
        v("boySpot", boySpot);
        v("girlSpot", girlSpot);
        v("triggerNumber", triggerNumber);
        v("maxUse", maxUse);
        v("interrupt", interrupt);
        v("end", end);
    }

    void Start() override;
    void Update() override;
    void StartSwing();
    void Exit();

private:
    bool Finished(engine::JointLimitState2D limit) const;
    engine::HingeJoint2D* joint_ = nullptr;
};

}  // namespace tavlin
