#pragma once
// PelvornTriggerInfluence: pulls the camera towards a focus point while the follow point is in
// the zone, fully in its inner share, and lets go smoothly after.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/camera/follow/base_trigger.h"

namespace tavlin {

class PelvornTriggerInfluence : public BaseTrigger {
public:
    static constexpr const char* TriggerName = "Influence Trigger";

    engine::Ref<engine::Transform> FocusPoint;  // none: the child "FocusPoint", else the zone itself
    float InfluenceSmoothness = 0.3f;           // seconds
    float ExclusiveInfluencePercentage = 0.25f;
    engine::Vector2 _influence, _velocity;
    engine::Vector3 _exclusivePointVelocity, _tempExclusivePoint;
    engine::RoutineHandle routine;

    template <class V> void Fields(V& v) {
        BaseTrigger::Fields(v);
        v("FocusPoint", FocusPoint);
        v("InfluenceSmoothness", InfluenceSmoothness);
        v("ExclusiveInfluencePercentage", ExclusiveInfluencePercentage);
    }

    void Start() override;
    void EnteredTrigger() override;
    void ExitedTrigger() override;
    // Drops the pull unless the midpoint is still inside and the camera is not jumping.
    void Reset();

private:
    engine::Routine InsideTriggerRoutine();
    engine::Routine OutsideTriggerRoutine();
    void Restart(engine::Routine next);
    engine::Vector2 ToFocus(float& percentage);
    engine::Routine WaitCameraStep();
};

}  // namespace tavlin
