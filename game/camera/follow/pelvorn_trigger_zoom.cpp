/*
 * Moves the camera's half-height towards a goal that depends on how deep the tested point is in
 * the zone. StartUp records the camera's sizes once gameplay is ready; until then an entry starts
 * no zoom. An entry takes CurrentZoomTriggerID and starts one routine, an exit with
 * ResetSizeOnExit starts another that goes back, and either routine ends when a different zone
 * holds the ID. _insideCheck pairs entries with exits, and the temp-data methods copy the state
 * out and back.
 */
#include "game/camera/follow/pelvorn_trigger_zoom.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/camera/pelvorn.h"
#include "game/characters/character_controler.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void ZoomTempData::Restore(CharacterControler* character) const {
    if (PelvornTriggerZoom* z = zoom.get()) z->RestoreFromTempData(*this, character);
}

void PelvornTriggerZoom::Start() { StartRoutine(StartUp()); }

engine::Routine PelvornTriggerZoom::StartUp() {
    while (!ReadinessGate::gameplayReady()) co_await engine::WaitForNextFrame{};
    Pelvorn* camera = pelvorn.get();
    if (!camera) co_return;
    _outTriggerSize = _targetCamSize = _targetCamSizeSmoothed = _startCamSize = _initialCamSize = camera->HalfHeight();
    _initialCamDepth = camera->CameraDepthPos();
    started_ = true;
    // A point already inside before the sizes were known enters now.
    if (_insideTrigger && !_insideCheck) {
        // An entry before started_ was set returned early with _insideTrigger on but _insideCheck
        // off; clearing the first lets the test find the point newly arrived.
        _insideTrigger = false;
        TestTrigger();
    }
}

void PelvornTriggerZoom::OnEnable() {
    BaseTrigger::OnEnable();
    TestTrigger();
}

float PelvornTriggerZoom::CurrentHalfHeight() const { return pelvorn ? pelvorn->HalfHeight() : 0; }

// With SetSizeAsMultiplier the start size is divided, so a larger TargetZoom zooms in: 6 / 1.5 =
// 4. For an orthographic view TargetZoom is the half-height itself; for a perspective one it is
// the full vertical angle in degrees, so at a start-up depth of 10 an angle of 60 gives 10 *
// tan(30 degrees) = 5.77.
float PelvornTriggerZoom::ZoomGoal() const {
    if (SetSizeAsMultiplier) return _startCamSize / TargetZoom;
    const engine::Camera* cam = pelvorn && pelvorn->GameCamera ? pelvorn->GameCamera.get() : nullptr;
    if (!cam || cam->orthographic) return TargetZoom;
    return std::fabs(_initialCamDepth) * std::tan(TargetZoom / 2 * engine::Mathf::Deg2Rad);
}

void PelvornTriggerZoom::SetInsideCheck(bool value) {
    _insideCheck = value;
    if (gameObject()->name() == "DEBUGED")
        engine::Log::Error(std::string("SETTING INSIDE CHECK TO ") + (value ? "True" : "False"));
}

void PelvornTriggerZoom::EnteredTrigger() {
    BaseTrigger::EnteredTrigger();
    Pelvorn* camera = pelvorn.get();
    // Before its start-up the zone has no sizes to zoom between.
    if (!camera || !started_) return;
    // One-shot skip: the flag swallows a single entry, and as _insideCheck is not set, the
    // matching exit starts no return.
    if (waitOneCheckEnt) {
        waitOneCheckEnt = false;
        return;
    }
    if (_insideCheck) return;
    SetInsideCheck(true);
    // Taking the ID ends the routines of other zones at their next loop test, so two zones do not
    // fight over the size.
    camera->CurrentZoomTriggerID = _instanceID;
    const float current = CurrentHalfHeight();
    // With a reset, the size found now is kept in _outTriggerSize for the way back and the edge of
    // the zone stands for the start size; without one, the edge stands for the size found now.
    if (ResetSizeOnExit) {
        _initialCamSize = _startCamSize;
        _targetCamSize = _outTriggerSize = current;
    } else {
        _initialCamSize = _targetCamSize = current;
    }
    _targetCamSizeSmoothed = current;
    if (!camera->instantMovment) {
        if (currentRoutine) StopRoutine(currentRoutine);
        currentRoutine = StartRoutine(InsideTriggerRoutine());
        return;
    }
    // A jumping camera gets its size at once, with no routine. A perspective view without the
    // multiplier does not go to ZoomGoal here but to the start size, or keeps its present one
    // without ResetSizeOnExit.
    const bool ortho = camera->GameCamera && camera->GameCamera->orthographic;
    camera->UpdateScreenSize(SetSizeAsMultiplier || ortho ? ZoomGoal() : (ResetSizeOnExit ? _startCamSize : current), 0,
                             EaseType::Linear, false);
}

void PelvornTriggerZoom::ApplyZoom(float smoothness) {
    _targetCamSizeSmoothed =
        Utils::SmoothDamp(_targetCamSizeSmoothed, _targetCamSize, _zoomVelocity, smoothness, engine::Time::deltaTime());
    if (pelvorn) pelvorn->UpdateScreenSize(_targetCamSizeSmoothed, 0, EaseType::Linear, false);
}

engine::Routine PelvornTriggerZoom::InsideTriggerRoutine() {
    insideDidntFinished = true;
    while (pelvorn && _insideTrigger && pelvorn->CurrentZoomTriggerID == _instanceID) {
        if (gameObject()->name() == "DEBUGED") engine::Log::Error("InsideTriggerRoutine");
        Pelvorn* camera = pelvorn.get();
        _exclusiveInfluencePercentage = ExclusiveInfluencePercentage;
        const float p = GetDistanceToCenterPercentage(TestedPoint());
        const float z = ZoomGoal();
        // p is the weight of the edge size: with a goal of 4, an edge size of 6 and p = 0.25 the
        // result is 0.75 * 4 + 0.25 * 6 = 4.5.
        const float size = (1 - p) * z + p * _initialCamSize;
        const float h = CurrentHalfHeight();
        // Without a reset on exit the target only moves towards the goal: walking back out does
        // not undo the zoom.
        if ((h < z && _targetCamSize < size) || (z < h && size < _targetCamSize) || ResetSizeOnExit)
            _targetCamSize = size;
        _previousCamSize = camera->ScreenSizeInWorldCoordinates().y;
        ApplyZoom(ResetSizeOnExit ? ResetSizeSmoothness : ZoomSmoothness);
        if (cameraStepsInPhysics()) co_await engine::WaitForFixedUpdate{};
        else co_await engine::WaitForNextFrame{};
        // The view is as high as before ApplyZoom, so the step had no lasting effect; the
        // smoothing restarts from the real size instead of running ahead of it.
        if (pelvorn && pelvorn->ScreenSizeInWorldCoordinates().y == _previousCamSize) {
            _targetCamSize = _targetCamSizeSmoothed = CurrentHalfHeight();
            _zoomVelocity = 0;
        }
    }
    insideDidntFinished = false;
}

void PelvornTriggerZoom::ExitedTrigger() {
    BaseTrigger::ExitedTrigger();
    if (waitOneCheckEx) {
        waitOneCheckEx = false;
        return;
    }
    if (!_insideCheck) return;
    SetInsideCheck(false);
    if (!ResetSizeOnExit) return;
    _targetCamSize = _outTriggerSize;
    if (gameObject()->activeInHierarchy()) {
        if (currentRoutine) StopRoutine(currentRoutine);
        currentRoutine = StartRoutine(OutsideTriggerRoutine());
    } else {
        currentRoutine.Clear();
    }
}

engine::Routine PelvornTriggerZoom::OutsideTriggerRoutine() {
    outsideDidntFinished = true;
    while (pelvorn && !_insideTrigger && pelvorn->CurrentZoomTriggerID == _instanceID &&
           std::fabs(CurrentHalfHeight() - _targetCamSize) > 0.0001f) {
        if (gameObject()->name() == "DEBUGED") engine::Log::Error("OutsideTriggerRoutine");
        ApplyZoom(ResetSizeOnExit ? ResetSizeSmoothness : ZoomSmoothness);
        if (cameraStepsInPhysics()) co_await engine::WaitForFixedUpdate{};
        else co_await engine::WaitForNextFrame{};
    }
    // EnteredTrigger does not clear the velocity, so leftover speed would carry into the next
    // zoom.
    _zoomVelocity = 0;
    outsideDidntFinished = false;
}

void PelvornTriggerZoom::ClearRoutine() {
    if (currentRoutine) StopRoutine(currentRoutine);
    currentRoutine.Clear();
    insideDidntFinished = outsideDidntFinished = false;
}

std::shared_ptr<ZoomTempData> PelvornTriggerZoom::GatherTempData() const {
    auto data = std::make_shared<ZoomTempData>();
    data->zoom = const_cast<PelvornTriggerZoom*>(this);
    data->_startCamSize = _startCamSize;
    data->_initialCamSize = _initialCamSize;
    data->_targetCamSize = _targetCamSize;
    data->_targetCamSizeSmoothed = _targetCamSizeSmoothed;
    data->_previousCamSize = _previousCamSize;
    data->_zoomVelocity = _zoomVelocity;
    data->_outTriggerSize = _outTriggerSize;
    data->_initialCamDepth = _initialCamDepth;
    data->insideCheck = _insideCheck;
    data->outsideRoutine = outsideRoutine;
    data->insideDidntFinished = insideDidntFinished;
    data->outsideDidntFinished = outsideDidntFinished;
    data->waitOneCheckEnt = waitOneCheckEnt;
    data->waitOneCheckEx = waitOneCheckEx;
    data->currentRoutine = currentRoutine;
    return data;
}

void PelvornTriggerZoom::RestoreFromTempData(const ZoomTempData& data, CharacterControler* character) {
    _startCamSize = data._startCamSize;
    _initialCamSize = data._initialCamSize;
    _targetCamSize = data._targetCamSize;
    _targetCamSizeSmoothed = data._targetCamSizeSmoothed;
    _previousCamSize = data._previousCamSize;
    _zoomVelocity = data._zoomVelocity;
    _outTriggerSize = data._outTriggerSize;
    _initialCamDepth = data._initialCamDepth;
    // The kept flag counts only if the character stands in the zone now; otherwise the next entry
    // must be free to start the zoom.
    SetInsideCheck(isCharacterInTrigger(character) ? data.insideCheck : false);
    outsideRoutine = data.outsideRoutine;
    insideDidntFinished = data.insideDidntFinished;
    outsideDidntFinished = data.outsideDidntFinished;
    waitOneCheckEnt = data.waitOneCheckEnt;
    waitOneCheckEx = data.waitOneCheckEx;
    currentRoutine = data.currentRoutine;
}

// Tests the character's own position, not the camera's point, and answers false for any shape but
// a rectangle.
bool PelvornTriggerZoom::isCharacterInTrigger(const CharacterControler* character) const {
    if (!character || triggerShape != TriggerShape::RECTANGLE) return false;
    return IsInsideRectangle(character->transform()->position());
}

}  // namespace tavlin
