#pragma once
// PelvornTriggerZoom: zooms the camera while its follow point is inside: from the size the
// zoom left from at the edge to the goal in the inner share. The zone entered last owns the
// zoom; without ResetSizeOnExit the reached size stays after leaving.
#include <memory>

#include "game/camera/follow/base_trigger.h"
#include "game/camera/follow/zoom_temp_data.h"

namespace tavlin {

class PelvornTriggerZoom : public BaseTrigger {
public:
    using ZoomTempData = tavlin::ZoomTempData;
    static constexpr const char* TriggerName = "Zoom Trigger";

    bool SetSizeAsMultiplier = true;
    float TargetZoom = 1.5f;
    float ZoomSmoothness = 1;        // seconds
    float ExclusiveInfluencePercentage = 0.25f;
    bool ResetSizeOnExit = false;
    float ResetSizeSmoothness = 1;   // seconds

    float _startCamSize = 0, _initialCamSize = 0, _targetCamSize = 0, _targetCamSizeSmoothed = 0;
    float _outTriggerSize = 0, _previousCamSize = 0, _zoomVelocity = 0, _initialCamDepth = 0;
    bool outsideRoutine = false, insideDidntFinished = false, outsideDidntFinished = false;
    engine::RoutineHandle currentRoutine;
    bool waitOneCheckEnt = false, waitOneCheckEx = false;

    template <class V> void Fields(V& v) {
        BaseTrigger::Fields(v);
        v("SetSizeAsMultiplier", SetSizeAsMultiplier);
        v("TargetZoom", TargetZoom);
        v("ZoomSmoothness", ZoomSmoothness);
        v("ExclusiveInfluencePercentage", ExclusiveInfluencePercentage);
        v("ResetSizeOnExit", ResetSizeOnExit);
        v("ResetSizeSmoothness", ResetSizeSmoothness);
    }

    void Start() override;
    void OnEnable() override;
    void EnteredTrigger() override;
    void ExitedTrigger() override;

    bool insideCheck() const { return _insideCheck; }
    // The half-height the zoom aims at in the inner share.
    float ZoomGoal() const;
    std::shared_ptr<ZoomTempData> GatherTempData() const;
    void RestoreFromTempData(const ZoomTempData& data, CharacterControler* character);
    bool isCharacterInTrigger(const CharacterControler* character) const;
    void ClearRoutine();

    // Its record holds the zone's own record as text, the sizes and the routine flags; a zone
    // whose routine had not finished starts it again and owns the zoom.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    engine::Routine StartUp();
    engine::Routine InsideTriggerRoutine();
    engine::Routine OutsideTriggerRoutine();
    void SetInsideCheck(bool value);
    void ApplyZoom(float smoothness);
    float CurrentHalfHeight() const;
    bool _insideCheck = false;
    bool started_ = false;
};

}  // namespace tavlin
