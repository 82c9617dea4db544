// The zoom zone's checkpoint record.
#include "game/camera/follow/pelvorn_trigger_zoom.h"
#include "engine/object/game_object.h"
#include "game/camera/pelvorn.h"
#include "game/save/save_record.h"

namespace tavlin {
namespace {
// The names passed to v are the record's keys. The routine handle and the waitOneCheck flags are
// not part of it.
struct TriggerZoomSaveData {
    std::string baseData;
    float _startCamSize = 0, _initialCamSize = 0, _targetCamSize = 0, _targetCamSizeSmoothed = 0;
    float _previousCamSize = 0, _zoomVelocity = 0, _outTriggerSize = 0, _initialCamDepth = 0;
    bool insideDidntFinished = false, outsideDidntFinished = false, insideCheck = false;
    template <class V> void SaveFields(V& v) {
        v("baseData", baseData);
        v("_startCamSize", _startCamSize);
        v("_initialCamSize", _initialCamSize);
        v("_targetCamSize", _targetCamSize);
        v("_targetCamSizeSmoothed", _targetCamSizeSmoothed);
        v("_previousCamSize", _previousCamSize);
        v("_zoomVelocity", _zoomVelocity);
        v("_outTriggerSize", _outTriggerSize);
        v("_initialCamDepth", _initialCamDepth);
        v("insideDidntFinished", insideDidntFinished);
        v("outsideDidntFinished", outsideDidntFinished);
        v("insideCheck", insideCheck);
    }
};
}  // namespace

std::string PelvornTriggerZoom::ProcessSave() {
    TriggerZoomSaveData save;
    // The base zone's record is nested as text, so each class reads and writes its own fields
    // alone.
    save.baseData = BaseTrigger::ProcessSave();
    save._startCamSize = _startCamSize;
    save._initialCamSize = _initialCamSize;
    save._targetCamSize = _targetCamSize;
    save._targetCamSizeSmoothed = _targetCamSizeSmoothed;
    save._previousCamSize = _previousCamSize;
    save._zoomVelocity = _zoomVelocity;
    save._outTriggerSize = _outTriggerSize;
    save._initialCamDepth = _initialCamDepth;
    save.insideDidntFinished = insideDidntFinished;
    save.outsideDidntFinished = outsideDidntFinished;
    save.insideCheck = _insideCheck;
    return RecordText(save);
}

void PelvornTriggerZoom::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    TriggerZoomSaveData save;
    if (!ReadRecordText(savedData, save, "save of zoom zone '" + name() + "'")) return;
    // Stops what runs now before its state is replaced. The call also clears both unfinished
    // flags, so the saved ones are written after it.
    ClearRoutine();
    BaseTrigger::RestoreFromSave(save.baseData);
    _startCamSize = save._startCamSize;
    _initialCamSize = save._initialCamSize;
    _targetCamSize = save._targetCamSize;
    _targetCamSizeSmoothed = save._targetCamSizeSmoothed;
    _previousCamSize = save._previousCamSize;
    _zoomVelocity = save._zoomVelocity;
    _outTriggerSize = save._outTriggerSize;
    _initialCamDepth = save._initialCamDepth;
    SetInsideCheck(save.insideCheck);
    outsideDidntFinished = save.outsideDidntFinished;
    insideDidntFinished = save.insideDidntFinished;
    Pelvorn* camera = pelvorn.get();
    if (!camera) return;
    // Inside and settled: no routine will bring the size back, so it is set here. Forcing it
    // applies the size even on a disabled camera. A zone that is off does this only when its
    // target differs from the start size.
    if (_insideCheck && !insideDidntFinished &&
        ((enabled() && gameObject()->activeInHierarchy()) || _targetCamSize != _startCamSize))
        camera->UpdateScreenSize(_targetCamSize, 0, EaseType::Linear, true);
    // An entry or exit that stops a routine leaves its flag set, so both can be on in one record;
    // _insideCheck tells which one counts.
    const bool unfinished = _insideCheck ? insideDidntFinished : outsideDidntFinished;
    if (!unfinished) return;
    // The loops test the ID, so it must be taken before the routine starts.
    camera->CurrentZoomTriggerID = _instanceID;
    // A routine needs an active object to run on.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    currentRoutine = StartRoutine(_insideCheck ? InsideTriggerRoutine() : OutsideTriggerRoutine());
}

}  // namespace tavlin
