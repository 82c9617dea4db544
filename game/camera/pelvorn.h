#pragma once
// Pelvorn: a child's follow camera, on the object of the child's camera rig. One camera leads
// at a time (`currentCamera`); only the leader is enabled, so only it moves, zooms and tests
// its zones. It follows the weighted midpoint of its targets plus one-update influences and
// fixed offsets, smooths per axis, and lets its extensions change the step and the zoom at
// six hook points (camera_hooks.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "game/camera/follow/camera_hooks.h"
#include "game/camera/follow/camera_target.h"
#include "game/camera/follow/camera_utils.h"
#include "game/core/pausable_routine.h"
#include "game/core/save_state.h"

namespace tavlin {

class BaseTrigger;
class TripCamera;

class Pelvorn : public engine::Behaviour, public ISaveState {
public:
    using CameraTarget = tavlin::CameraTarget;
    using CameraChanged = engine::Event<Pelvorn*>;
    // 0: move late in the frame, 1: in the physics step, 2: only through UpdateCamera.
    enum class UpdateType { LateUpdate = 0, FixedUpdate = 1, ManualUpdate = 2 };

    // ---- authored, in declaration order ----
    std::shared_ptr<CameraTargetList> CameraTargets = std::make_shared<CameraTargetList>();  // may be shared
    bool CenterTargetOnStart = false;
    engine::Color myCameraColor{0, 1, 0, 1};      // editor drawing only
    MovementAxis Axis = MovementAxis::XY;
    UpdateType updateType = UpdateType::LateUpdate;
    bool FollowHorizontal = true;
    float HorizontalFollowSmoothness = 0.15f;     // not read: the horizontal smoothing grows with the gap
    bool FollowVertical = true;
    float VerticalFollowSmoothness = 0.15f;       // seconds
    engine::Vector2 OverallOffset;                // world units, on the followed axes
    engine::Vector2 AimOffset;                    // world units, added every update (aiming)
    bool ZoomWithFOV = false;                     // perspective: zoom by field of view
    bool cutOnVerticalDistance = false;           // hand-over: cut rather than pan beyond...
    bool cutOnHorizontalDistance = false;
    float horizontalDistance = 0;                 // ...these distances between the children
    float verticalDistance = 0;
    engine::Ref<engine::Camera> GameCamera;       // the engine camera on this object

    // ---- class-wide ----
    static inline engine::Ref<Pelvorn> currentCamera;
    static inline CameraChanged onCameraChanged;
    // The transform of the leader's first target with full horizontal weight, or none.
    static engine::Transform* currentFocusTarget();

    // ---- run time ----
    engine::Ref<TripCamera> myTripCamera;
    std::vector<engine::Ref<BaseTrigger>> myTriggers;
    engine::Event<float> PreMoveUpdate, PostMoveUpdate;
    engine::Event<> OnReset;
    bool hasExclusiveTargetPosition = false;      // ExclusiveTargetPosition is set
    engine::Vector3 ExclusiveTargetPosition;
    int CurrentZoomTriggerID = 0;
    bool IsCameraPositionLeftBounded = false, IsCameraPositionRightBounded = false;
    bool IsCameraPositionTopBounded = false, IsCameraPositionBottomBounded = false;
    bool instantMovment = false;                  // a jump is under way
    engine::Vector2 lastPosition;

    template <class V> void Fields(V& v) {
        v("CenterTargetOnStart", CenterTargetOnStart);
        v("Axis", Axis);
        v("UpdateType", updateType);
        v("FollowHorizontal", FollowHorizontal);
        v("HorizontalFollowSmoothness", HorizontalFollowSmoothness);
        v("FollowVertical", FollowVertical);
        v("VerticalFollowSmoothness", VerticalFollowSmoothness);
        v("OverallOffset", OverallOffset);
        v("AimOffset", AimOffset);
        v("ZoomWithFOV", ZoomWithFOV);
        v("StartCamera", _startCamera);
        v("cutOnVerticalDistance", cutOnVerticalDistance);
        v("cutOnHorizontalDistance", cutOnHorizontalDistance);
        v("horizontalDistance", horizontalDistance);
        v("verticalDistance", verticalDistance);
        v("GameCamera", GameCamera);
    }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // ---- leading ----
    void SetAsLeadingCamera();
    bool isCurrentCamera() const { return currentCamera.get() == this; }
    bool StartCamera() const { return _startCamera; }
    // True clears the flag on every other camera.
    void StartCamera(bool value);
    void EnableTripCamera(bool value);

    // ---- targets ----
    std::shared_ptr<CameraTarget> AddCameraTarget(engine::Transform* targetTransform, float targetInfluenceH = 1,
                                                  float targetInfluenceV = 1, float duration = 0,
                                                  engine::Vector2 targetOffset = {});
    void AddCameraTargets(const std::vector<engine::Transform*>& transforms, float targetInfluenceH = 1,
                          float targetInfluenceV = 1, float duration = 0, engine::Vector2 targetOffset = {}) {
        for (engine::Transform* t : transforms) AddCameraTarget(t, targetInfluenceH, targetInfluenceV, duration, targetOffset);
    }
    // The target on that transform, else one whose transform belongs to a child on it.
    CameraTarget* GetCameraTarget(const engine::Transform* targetTransform);
    void RemoveCameraTarget(const engine::Transform* targetTransform, float duration = 0);
    void RemoveAllCameraTargets(float duration = 0);
    void AdjustCameraTargetInfluence(const std::shared_ptr<CameraTarget>& target, float targetInfluenceH,
                                     float targetInfluenceV, float duration = 0);
    void AdjustCameraTargetInfluence(const engine::Transform* targetTransform, float targetInfluenceH,
                                     float targetInfluenceV, float duration = 0);

    // ---- influences (one update each) ----
    void ApplyInfluence(engine::Vector2 influence);
    void ApplyInfluencesTimed(std::vector<engine::Vector2> influences, std::vector<float> durations);

    // ---- moves, resets, zoom ----
    void MoveCameraInstantlyToPosition(engine::Vector3 cameraPos, bool global, bool applyTargetOffset,
                                       bool doFlourishFocus);
    void ResetWithTriggers();
    void ResetMovement();
    void ResetInfluences();
    void Reset(bool centerOnTargets);
    void ResetSize() { SetScreenSize(initialSize); }
    float InitialSize() const { return initialSize; }  // the half-height at wake-up
    void UpdateScreenSize(float newSize, float duration = 0, EaseType easeType = EaseType::EaseInOut, bool force = false);
    void Zoom(float zoomAmount, float duration, EaseType easeType) { UpdateScreenSize(HalfHeight() + zoomAmount, duration, easeType); }
    void ZoomToSize(float size, float duration, EaseType easeType) { UpdateScreenSize(size, duration, easeType); }
    engine::Rect GetCameraRectangleInWorldCoords() const;
    // The engine camera's viewport; setting it also sets the viewport of the parallax layers' cameras.
    engine::Rect Rect() const;
    void Rect(engine::Rect rect);
    // One update for the manual mode, with the last stored step time.
    void UpdateCamera(float dt);
    bool zoomInProgress() const { return zoom_.active; }

    // ---- hooks ----
    void AddPreMover(IPreMover* h, engine::Component* owner) { preMovers_.Add(h, owner); }
    bool RemovePreMover(IPreMover* h) { return preMovers_.Remove(h); }
    void AddPositionDeltaChanger(IPositionDeltaChanger* h, engine::Component* owner) { positionDeltaChangers_.Add(h, owner); }
    bool RemovePositionDeltaChanger(IPositionDeltaChanger* h) { return positionDeltaChangers_.Remove(h); }
    void AddPositionOverrider(IPositionOverrider* h, engine::Component* owner) { positionOverriders_.Add(h, owner); }
    bool RemovePositionOverrider(IPositionOverrider* h) { return positionOverriders_.Remove(h); }
    void AddSizeDeltaChanger(ISizeDeltaChanger* h, engine::Component* owner) { sizeDeltaChangers_.Add(h, owner); }
    bool RemoveSizeDeltaChanger(ISizeDeltaChanger* h) { return sizeDeltaChangers_.Remove(h); }
    void AddSizeOverrider(ISizeOverrider* h, engine::Component* owner) { sizeOverriders_.Add(h, owner); }
    bool RemoveSizeOverrider(ISizeOverrider* h) { return sizeOverriders_.Remove(h); }
    void AddPostMover(IPostMover* h, engine::Component* owner) { postMovers_.Add(h, owner); }
    bool RemovePostMover(IPostMover* h) { return postMovers_.Remove(h); }
    const HookList<IPositionDeltaChanger>& positionDeltaChangers() const { return positionDeltaChangers_; }
    const HookList<IPreMover>& preMovers() const { return preMovers_; }

    // ---- checkpoint record: the smoothing, view and follow-point state ----
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    // ---- read by the extensions ----
    engine::Vector2 ScreenSizeInWorldCoordinates() const { return _screenSizeInWorldCoordinates; }
    engine::Rect screenInWorldCoords() const { return _screenInWorldCoords; }
    float HalfHeight() const { return _screenSizeInWorldCoordinates.y / 2; }
    engine::Vector3 TargetsMidPoint() const { return _targetsMidPoint; }
    engine::Vector3 PreviousTargetsMidPoint() const { return _previousTargetsMidPoint; }
    engine::Vector3 CameraTargetPosition() const { return _cameraTargetPosition; }
    engine::Vector2 CameraTargetPositionSmoothed() const { return {_cameraTargetHorizontalPositionSmoothed, _cameraTargetVerticalPositionSmoothed}; }
    void CameraTargetPositionSmoothed(engine::Vector2 v) {
        _cameraTargetHorizontalPositionSmoothed = v.x;
        _cameraTargetVerticalPositionSmoothed = v.y;
    }
    float CameraDepthPos() const { return _cameraDepthPos; }
    float DeltaTime() const { return _deltaTime; }
    engine::Vector3 ParentPosition() const { return _parentPosition; }
    engine::Vector3 LocalPosition() const { return transform()->localPosition(); }
    void LocalPosition(engine::Vector3 p) { transform()->SetLocalPosition(p); }
    engine::Vector2 movementDelta() const { return movementDelta_; }
    const AxisMap& axisMap() const { return axis_; }
    // The weighted midpoint of the targets; with none, the camera's own local position.
    engine::Vector3 GetTargetsWeightedMidPoint(CameraTargetList& targets) const;

private:
    struct ZoomRoutine {
        bool active = false;
        float start = 0, goal = 0, t = 0, duration = 0;
        EaseType ease = EaseType::EaseInOut;
    };
    void CameraUpdate();
    void Move();
    void SetScreenSize(float newSize);
    void StepZoom();
    void RecomputeScreenRect();
    engine::Routine FirstRun();
    PausableRoutine AdjustInfluenceRoutine(std::shared_ptr<CameraTarget> target, float h, float v, float duration,
                                           bool removeWhenDone);
    PausableRoutine TimedInfluences(std::vector<engine::Vector2> influences, std::vector<float> durations);

    bool _startCamera = false;
    AxisMap axis_;
    float _cameraTargetHorizontalPositionSmoothed = 0, _cameraTargetVerticalPositionSmoothed = 0;
    float _previousCameraTargetHorizontalPositionSmoothed = 0, _previousCameraTargetVerticalPositionSmoothed = 0;
    engine::Vector2 _screenSizeInWorldCoordinates, _startScreenSizeInWorldCoordinates;
    float initialSize = 0;
    engine::Rect _screenInWorldCoords;
    engine::Vector3 _previousTargetsMidPoint, _targetsMidPoint, _cameraTargetPosition;
    float _cameraDepthPos = 0;
    float _originalCameraDepthSign = 1;
    float _deltaTime = 0;
    engine::Vector3 _parentPosition;
    std::vector<engine::Vector3> _influences;
    engine::Vector3 _influencesSum;
    engine::Vector2 movementDelta_;
    ZoomRoutine zoom_;
    HookList<IPreMover> preMovers_;
    HookList<IPositionDeltaChanger> positionDeltaChangers_;
    HookList<IPositionOverrider> positionOverriders_;
    HookList<ISizeDeltaChanger> sizeDeltaChangers_;
    HookList<ISizeOverrider> sizeOverriders_;
    HookList<IPostMover> postMovers_;
    const engine::Transform* lastFocus_ = nullptr;  // the leader's focus at its last update
    std::string lastFocusName_;
};

}  // namespace tavlin
