#pragma once
// PelvornTriggerBoundaries: a camera zone that carries the limits of a stretch of the stage.
// When the follow point enters it, its limits become the ones in force, animated from the
// view's present edges, with an optional zoom and a new camera offset. One zone may be the
// starting one: its limits hold from the stage's start.
#include <memory>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/camera/follow/base_trigger.h"
#include "game/camera/follow/boundaries_animator.h"
#include "game/camera/follow/camera_hooks.h"
#include "game/camera/follow/pelvorn_numeric_boundaries.h"

namespace tavlin {

class PelvornTriggerBoundaries : public BaseTrigger, public IPositionOverrider {
public:
    static constexpr const char* TriggerName = "Boundaries Trigger";

    engine::Ref<PelvornNumericBoundaries> NumericBoundaries;
    bool AreBoundariesRelative = true;  // offsets from the zone's own position, else world values
    bool UseTopBoundary = true;
    float TopBoundary = 10;
    bool UseBottomBoundary = true;
    float BottomBoundary = -10;
    bool UseLeftBoundary = true;
    float LeftBoundary = -10;
    bool UseRightBoundary = true;
    float RightBoundary = 10;
    float TransitionDuration = 1;  // seconds
    EaseType TransitionEaseType = EaseType::EaseInOut;
    bool ChangeZoom = false;
    float TargetZoom = 1.5f;
    float ZoomSmoothness = 1;  // seconds of the zoom
    bool ChangeOffset = false;
    engine::Vector2 newOffset;  // the camera's OverallOffset while this zone holds

    float _initialCamSize = 0;
    std::shared_ptr<BoundariesAnimator> _boundsAnim;
    float _targetTopBoundary = 0, _targetBottomBoundary = 0, _targetLeftBoundary = 0, _targetRightBoundary = 0;
    bool _transitioning = false;
    engine::Vector3 _newPos;
    engine::Vector3 forceMovePosition;  // stored by ForceTrigger only

    template <class V> void Fields(V& v) {
        BaseTrigger::Fields(v);
        v("NumericBoundaries", NumericBoundaries);
        v("AreBoundariesRelative", AreBoundariesRelative);
        v("UseTopBoundary", UseTopBoundary);
        v("TopBoundary", TopBoundary);
        v("UseBottomBoundary", UseBottomBoundary);
        v("BottomBoundary", BottomBoundary);
        v("UseLeftBoundary", UseLeftBoundary);
        v("LeftBoundary", LeftBoundary);
        v("UseRightBoundary", UseRightBoundary);
        v("RightBoundary", RightBoundary);
        v("TransitionDuration", TransitionDuration);
        v("TransitionEaseType", TransitionEaseType);
        v("ChangeZoom", ChangeZoom);
        v("TargetZoom", TargetZoom);
        v("ZoomSmoothness", ZoomSmoothness);
        v("ChangeOffset", ChangeOffset);
        v("newOffset", newOffset);
        v("SetAsStartingBoundaries", _setAsStartingBoundaries);
    }

    void Awake() override;
    void Start() override;
    void EnteredTrigger() override;
    engine::Vector3 OverridePosition(float deltaTime, engine::Vector3 originalPosition) override;
    int POOrder() const override { return 1000; }

    bool SetAsStartingBoundaries() const { return _setAsStartingBoundaries; }
    // True clears the flag on every other boundaries zone of the same camera.
    void SetAsStartingBoundaries(bool value);
    bool IsCurrentTrigger() const;
    void SetBoundaries();
    void ForceTrigger(engine::Vector3 position);
    void GetTargetBoundaries();

    // The zone's record unchanged; a zone that was inside applies its limits at once.
    void RestoreFromSave(const std::string& savedData) override;

private:
    bool FindNumericBoundaries();
    void BecomeCurrent();
    void StartTransition(bool forceMove);
    engine::Routine MoveCamera();
    engine::Routine ClearTransitioningNextFrame();
    bool _setAsStartingBoundaries = false;
    bool started_ = false;
};

}  // namespace tavlin
