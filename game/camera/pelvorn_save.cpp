// The follow camera's own checkpoint record.
#include "game/camera/pelvorn.h"
#include "game/save/save_record.h"

namespace tavlin {

// Outside the file's anonymous namespace: the record reader finds its JSON functions by the
// namespace of the type.
struct PelvornRectSave {
    float x = 0, y = 0, width = 0, height = 0;
    template <class V> void SaveFields(V& v) {
        v("x", x);
        v("y", y);
        v("width", width);
        v("height", height);
    }
};

namespace {

// The state as it goes to and from text. Each quoted key names its field in the saved text, so
// renaming a key breaks the match with records already written. Queued influences, a running zoom
// and the previous smoothed pair are not part of it.
struct PelvornSaveData {
    float _cameraTargetHorizontalPositionSmoothed = 0;
    float _cameraTargetVerticalPositionSmoothed = 0;
    engine::Vector2 _screenSizeInWorldCoordinates;
    PelvornRectSave _screenInWorldCoords;
    engine::Vector3 _previousTargetsMidPoint, _targetsMidPoint, _cameraTargetPosition;
    float _cameraDepthPos = 0, _deltaTime = 0;
    engine::Vector3 _parentPosition;
    template <class V> void SaveFields(V& v) {
        v("_cameraTargetHorizontalPositionSmoothed", _cameraTargetHorizontalPositionSmoothed);
        v("_cameraTargetVerticalPositionSmoothed", _cameraTargetVerticalPositionSmoothed);
        v("_screenSizeInWorldCoordinates", _screenSizeInWorldCoordinates);
        v("_screenInWorldCoords", _screenInWorldCoords);
        v("_previousTargetsMidPoint", _previousTargetsMidPoint);
        v("_targetsMidPoint", _targetsMidPoint);
        v("_cameraTargetPosition", _cameraTargetPosition);
        v("_cameraDepthPos", _cameraDepthPos);
        v("_deltaTime", _deltaTime);
        v("_parentPosition", _parentPosition);
    }
};

}  // namespace

std::string Pelvorn::ProcessSave() {
    PelvornSaveData save;
    save._cameraTargetHorizontalPositionSmoothed = _cameraTargetHorizontalPositionSmoothed;
    save._cameraTargetVerticalPositionSmoothed = _cameraTargetVerticalPositionSmoothed;
    save._screenSizeInWorldCoordinates = _screenSizeInWorldCoordinates;
    // Filled by position, so the values must keep the field order of PelvornRectSave.
    save._screenInWorldCoords = {_screenInWorldCoords.x, _screenInWorldCoords.y, _screenInWorldCoords.width,
                                 _screenInWorldCoords.height};
    save._previousTargetsMidPoint = _previousTargetsMidPoint;
    save._targetsMidPoint = _targetsMidPoint;
    save._cameraTargetPosition = _cameraTargetPosition;
    save._cameraDepthPos = _cameraDepthPos;
    save._deltaTime = _deltaTime;
    save._parentPosition = _parentPosition;
    return RecordText(save);
}

// Reads into a local record and copies it to the camera only after the reader reports success. An
// empty text or a failed read therefore leaves the present state whole, never half replaced.
void Pelvorn::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    PelvornSaveData save;
    if (!ReadRecordText(savedData, save, "save of follow camera '" + name() + "'")) return;
    // The previous pair is not in the record, so it takes the same value as the current one. With
    // a saved 12.5 both become 12.5, and their difference is zero instead of a jump from where the
    // camera was before loading.
    _cameraTargetHorizontalPositionSmoothed = _previousCameraTargetHorizontalPositionSmoothed =
        save._cameraTargetHorizontalPositionSmoothed;
    _cameraTargetVerticalPositionSmoothed = _previousCameraTargetVerticalPositionSmoothed =
        save._cameraTargetVerticalPositionSmoothed;
    // Sets the stored size without going through SetScreenSize. HalfHeight() follows at once: a
    // saved y of 10 gives 5.
    _screenSizeInWorldCoordinates = save._screenSizeInWorldCoordinates;
    const PelvornRectSave& r = save._screenInWorldCoords;
    _screenInWorldCoords = {r.x, r.y, r.width, r.height};
    _previousTargetsMidPoint = save._previousTargetsMidPoint;
    _targetsMidPoint = save._targetsMidPoint;
    _cameraTargetPosition = save._cameraTargetPosition;
    _cameraDepthPos = save._cameraDepthPos;
    // The fade and timed-influence routines advance by this step time.
    _deltaTime = save._deltaTime;
    _parentPosition = save._parentPosition;
}

}  // namespace tavlin
