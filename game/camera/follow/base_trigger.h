#pragma once
// BaseTrigger: an invisible camera zone. It does not use the physics engine: a few times a
// second it tests whether its camera's follow point (the target midpoint, or a chosen
// transform) lies in its shape, the trigger object's transform: centre its position, rectangle
// width and height its scale, circle radius a quarter of the two scales' sum.
#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/core/save_state.h"

namespace tavlin {

enum class TriggerShape { CIRCLE = 0, RECTANGLE = 1 };

class BaseTrigger : public BasePelvorn, public ISaveState {
public:
    engine::Event<> OnEnteredTrigger, OnExitedTrigger;
    float UpdateInterval = 0.1f;          // seconds between tests, spread a little on waking
    TriggerShape triggerShape = TriggerShape::RECTANGLE;
    bool UseTargetsMidPoint = true;
    engine::Ref<engine::Transform> TriggerTarget;  // tested instead when the midpoint is not used
    float _exclusiveInfluencePercentage = 0;       // inner share with percentage 0
    engine::RoutineHandle _testTriggerRoutine;
    bool _insideTrigger = false;
    engine::Vector2 _vectorFromPointToCenter;
    int _instanceID = 0;
    bool _triggerEnabled = false;

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("UpdateInterval", UpdateInterval);
        v("TriggerShape", triggerShape);
        v("UseTargetsMidPoint", UseTargetsMidPoint);
        v("TriggerTarget", TriggerTarget);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void TestTrigger();
    void Toggle(bool value);
    virtual void EnteredTrigger();
    virtual void ExitedTrigger();
    // 0 within the inner share, rising to 1 at the edge, 1 outside.
    float GetDistanceToCenterPercentage(engine::Vector3 point);
    bool IsInside(engine::Vector3 point) const;
    bool IsInsideRectangle(engine::Vector3 point) const;
    bool IsInsideCircle(engine::Vector3 point) const;
    engine::Vector2 Center() const;
    engine::Vector2 Size() const;  // width and height along H and V

    // The zone's record: inner share, inside flag, last vector to the centre, instance id.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

protected:
    // The point the zone tests: the camera's target midpoint or the chosen transform.
    engine::Vector3 TestedPoint() const;
    bool cameraStepsInPhysics() const;

private:
    engine::Routine Poll();
};

}  // namespace tavlin
