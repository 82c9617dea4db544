#pragma once
// ZoomTempData: a zoom zone's state kept for a child while the camera is with the other one,
// written back when the child has the camera again. The zone is held weakly: a zone gone in
// the meantime is skipped.
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace tavlin {

class CharacterControler;
class PelvornTriggerZoom;

struct ZoomTempData {
    engine::Ref<PelvornTriggerZoom> zoom;
    float _startCamSize = 0, _initialCamSize = 0, _targetCamSize = 0, _targetCamSizeSmoothed = 0;
    float _previousCamSize = 0, _zoomVelocity = 0, _outTriggerSize = 0, _initialCamDepth = 0;
    bool insideCheck = false, outsideRoutine = false, insideDidntFinished = false, outsideDidntFinished = false;
    bool waitOneCheckEnt = false, waitOneCheckEx = false;
    engine::RoutineHandle currentRoutine;

    void Restore(CharacterControler* character) const;
};

}  // namespace tavlin
