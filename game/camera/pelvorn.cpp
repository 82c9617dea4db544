/*
 * Moves and sizes the follow camera. Each update runs StepZoom, then Move, which turns the
 * weighted targets, the influences and the offsets into a smoothed local position and passes it
 * and the size through the registered hooks; SetScreenSize is where a half-height becomes an
 * orthographic size, a depth or a field of view. Awake reads the starting view, and FirstRun sorts
 * the hooks and places the camera. A jump through MoveCameraInstantlyToPosition resets the
 * smoothing and tests the zones again, so the follow starts afresh from the new place.
 */
#include "game/camera/pelvorn.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/math/mathf.h"
#include "game/hud/overlay_cameras.h"
#include "game/camera/follow/base_trigger.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"
#include "game/camera/follow/pelvorn_trigger_influence.h"
#include "game/camera/trip_camera.h"
#include "engine/object/game_object.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {
bool PelvornFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Asks the leading camera, not this one, and takes the first target whose horizontal weight is
// exactly 1; a lighter target is passed over.
engine::Transform* Pelvorn::currentFocusTarget() {
    Pelvorn* cam = currentCamera.get();
    if (!cam || !cam->CameraTargets) return nullptr;
    for (const auto& target : *cam->CameraTargets)
        if (target && target->TargetInfluenceH == 1) return target->TargetTransform.get();
    return nullptr;
}

void Pelvorn::Awake() {
    // A static initialiser runs once, so the hook is added a single time however many cameras
    // wake.
    static const bool resetHookAdded = [] {
        engine::Engine::AddResetHook("Pelvorn", [] {
            currentCamera = nullptr;
            onCameraChanged.Clear();
        });
        return true;
    }();
    (void)resetHookAdded;
    // The function reads currentCamera when it is called, so setting it again from another camera
    // changes nothing.
    OverlayCameras::leadingRig = [] {
        OverlayCameras::Rig rig;
        Pelvorn* leading = currentCamera.get();
        if (!leading) return rig;
        rig.leading = true;
        if (TripCamera* trip = leading->myTripCamera.get()) {
            rig.chatBubble = trip->cameraChatBubble.get();
            rig.close = trip->cameraClose.get();
        }
        return rig;
    };

    myTripCamera = GetComponent<TripCamera>();
    // Taken once here; Move subtracts it to turn world points into local ones, so the parent is
    // expected to stay where it is.
    if (engine::Transform* parent = transform()->parent()) _parentPosition = parent->position();
    if (!GameCamera) GameCamera = GetComponent<engine::Camera>();
    if (!GameCamera)
        engine::Log::Error("Pelvorn on " + gameObject()->name() + " has no camera: it is not used.");
    axis_.axis = Axis;
    if (!CameraTargets) CameraTargets = std::make_shared<CameraTargetList>();
    std::erase_if(*CameraTargets, [](const auto& t) { return !t || !t->TargetTransform; });
    _influences.reserve(64);

    const engine::Vector3 local = LocalPosition();
    if (engine::Camera* cam = GameCamera.get())
        _screenSizeInWorldCoordinates = Utils::GetScreenSizeInWorldCoords(*cam, std::fabs(axis_.D(local)));
    _startScreenSizeInWorldCoordinates = _screenSizeInWorldCoordinates;
    RecomputeScreenRect();
    _cameraDepthPos = axis_.D(local);
    // SetScreenSize gets a distance without a side from the tangent; this sign keeps the camera on
    // the side of the scene it started on.
    _originalCameraDepthSign = _cameraDepthPos < 0 ? -1.f : 1.f;
    initialSize = _screenSizeInWorldCoordinates.y / 2;
    lastPosition = {transform()->position().x, transform()->position().y};

    if (!_startCamera) {
        EnableTripCamera(false);
        SetEnabled(false);
    } else {
        SetAsLeadingCamera();
    }
}

void Pelvorn::Start() { StartRoutine(FirstRun()); }

engine::Routine Pelvorn::FirstRun() {
    // Sorting waits until here because extensions such as PelvornZoomToFitTargets register
    // themselves in Awake.
    preMovers_.Sort();
    positionDeltaChangers_.Sort();
    positionOverriders_.Sort();
    sizeDeltaChangers_.Sort();
    sizeOverriders_.Sort();
    postMovers_.Sort();

    const engine::Vector3 local = LocalPosition();
    if (CenterTargetOnStart && !CameraTargets->empty()) {
        const engine::Vector3 mid = GetTargetsWeightedMidPoint(*CameraTargets);
        const float h = FollowHorizontal ? axis_.H(mid) : axis_.H(local);
        const float v = FollowVertical ? axis_.V(mid) : axis_.V(local);
        // The jump applies the offset too, so it counts twice in this start position.
        MoveCameraInstantlyToPosition(axis_.VectorHV(h + OverallOffset.x - axis_.H(_parentPosition),
                                                     v + OverallOffset.y - axis_.V(_parentPosition)),
                                      false, true, false);
    } else {
        _cameraTargetPosition = transform()->position() - _parentPosition;
        _cameraTargetHorizontalPositionSmoothed = _previousCameraTargetHorizontalPositionSmoothed =
            axis_.H(_cameraTargetPosition);
        _cameraTargetVerticalPositionSmoothed = _previousCameraTargetVerticalPositionSmoothed =
            axis_.V(_cameraTargetPosition);
    }
    // The stage is still coming up while the root says it is not ready to start.
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // The start camera shows the screen at once, unless a checkpoint is coming back.
    if (_startCamera && !ReadinessGate::restoringCheckpoint())
        if (auto* fx = GetComponentInChildren<PelvornTransitionsFX>(true)) {
            fx->DurationExit = 0;
            fx->DelayExit = 0;
            fx->TransitionExit();
        }
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
}

void Pelvorn::LateUpdate() {
    if (updateType != UpdateType::LateUpdate) return;
    _deltaTime = engine::Time::deltaTime();
    if (ReadinessGate::gameplayReady()) CameraUpdate();
}

void Pelvorn::FixedUpdate() {
    if (updateType != UpdateType::FixedUpdate) return;
    _deltaTime = engine::Time::deltaTime();
    // A step of almost no time is skipped here, unlike in LateUpdate.
    if (_deltaTime >= 0.0001f && ReadinessGate::gameplayReady()) CameraUpdate();
}

void Pelvorn::UpdateCamera(float dt) {
    // The manual mode has no step of its own to read the time from.
    if (dt > 0) _deltaTime = dt;
    CameraUpdate();
}

void Pelvorn::CameraUpdate() {
    if (!GameCamera) return;
    // The timed zoom comes first, so Move and its hooks already see the new size; the rig is
    // synced once both are done.
    StepZoom();
    Move();
    if (TripCamera* rig = myTripCamera.get()) rig->SyncCameras(true);
    if (engine::Transform* focus = currentFocusTarget(); focus != lastFocus_) {
        lastFocus_ = focus;  // compared only, never followed
        lastFocusName_ = focus ? focus->gameObject()->name() : std::string();
    }
    const engine::Vector3 p = transform()->position();
    movementDelta_ = engine::Vector2{p.x, p.y} - lastPosition;
    lastPosition = {p.x, p.y};
}

void Pelvorn::StepZoom() {
    if (!zoom_.active) return;
    zoom_.t += _deltaTime / zoom_.duration;
    SetScreenSize(Utils::EaseFromTo(zoom_.start, zoom_.goal, zoom_.t, zoom_.ease));
    // The test is strict: with a duration of 2 and steps of 0.5, t is 1 after four steps and the
    // fifth ends the zoom.
    if (zoom_.t > 1) zoom_.active = false;
}

// Averages each axis by its own weights: targets at 0 and 10 with weights 1 and 0.5 give 5 / 1.5 =
// 3.33. A lone target at 10 with weight 0.5 gives 5 / 1 = 5. An empty list gives the camera's own
// local position.
engine::Vector3 Pelvorn::GetTargetsWeightedMidPoint(CameraTargetList& targets) const {
    if (targets.empty()) return LocalPosition();
    float sumH = 0, sumV = 0, totalH = 0, totalV = 0;
    int countH = 0, countV = 0;
    for (const auto& target : targets) {
        if (!target) continue;
        const engine::Vector3 p = target->TargetPosition();
        sumH += (axis_.H(p) + target->TargetOffset.x) * target->TargetInfluenceH;
        sumV += (axis_.V(p) + target->TargetOffset.y) * target->TargetInfluenceV;
        totalH += target->TargetInfluenceH;
        totalV += target->TargetInfluenceV;
        if (target->TargetInfluenceH > 0) ++countH;
        if (target->TargetInfluenceV > 0) ++countV;
    }
    // One light target pulls only part of the way: its weight is raised to 1 for the division.
    if (totalH < 1 && countH == 1) totalH = 1;
    if (totalV < 1 && countV == 1) totalV = 1;
    const float midH = totalH > 0.0001f ? sumH / totalH : sumH;
    const float midV = totalV > 0.0001f ? sumV / totalV : sumV;
    return axis_.VectorHV(midH, midV);
}

void Pelvorn::Move() {
    const float dt = _deltaTime;
    PreMoveUpdate.Raise(dt);
    // These hooks run before the targets are read, so what they change there counts in this same
    // step.
    preMovers_.ForEach([dt](IPreMover& h) { h.PreMove(dt); });

    _previousTargetsMidPoint = _targetsMidPoint;
    _targetsMidPoint = GetTargetsWeightedMidPoint(*CameraTargets);
    engine::Vector3 follow = _targetsMidPoint;

    _influencesSum = {};
    for (const engine::Vector3& i : _influences) _influencesSum += i;
    follow += _influencesSum;
    follow += axis_.VectorHV(FollowHorizontal ? OverallOffset.x : 0, FollowVertical ? OverallOffset.y : 0);
    // An influence lasts one step, so whoever pulls must add it again before the next Move.
    _influences.clear();
    follow += engine::Vector3{AimOffset.x, AimOffset.y, 0};

    const engine::Vector3 local = LocalPosition();
    const float fH = FollowHorizontal ? axis_.H(follow) : axis_.H(local);
    const float fV = FollowVertical ? axis_.V(follow) : axis_.V(local);
    follow = axis_.VectorHV(fH - axis_.H(_parentPosition), fV - axis_.V(_parentPosition));
    // An exclusive position replaces targets, influences and offsets alike, but for this step
    // alone; its setter must renew it to hold the camera.
    if (hasExclusiveTargetPosition) {
        follow = axis_.VectorHV(axis_.H(ExclusiveTargetPosition) - axis_.H(_parentPosition),
                                axis_.V(ExclusiveTargetPosition) - axis_.V(_parentPosition));
        hasExclusiveTargetPosition = false;
    }
    // A point that is not a number (a broken weight or influence) would stay in the smoothing.
    if (!PelvornFinite(follow)) return;
    _cameraTargetPosition = follow;

    const float frame = engine::Time::frameDeltaTime();
    const float targetH = axis_.H(follow), targetV = axis_.V(follow);
    // The share of the gap covered grows with the gap itself: at a frame time of 0.02 a gap of 5
    // closes by a tenth, 0.5, and one of 10 by a fifth, 2. Far targets are caught up with quickly,
    // near ones gently.
    _cameraTargetHorizontalPositionSmoothed =
        Utils::EaseFromTo(_cameraTargetHorizontalPositionSmoothed, targetH,
                          std::fabs(targetH - _cameraTargetHorizontalPositionSmoothed) * frame, EaseType::Linear);
    // Here the share is fixed: dt 0.02 over a smoothness of 0.1 covers a fifth of the gap per
    // step, and a smoothness of 0 lands at once.
    const float vt = VerticalFollowSmoothness > 0 ? dt / VerticalFollowSmoothness : 1.f;
    _cameraTargetVerticalPositionSmoothed =
        Utils::EaseFromTo(_cameraTargetVerticalPositionSmoothed, targetV, vt, EaseType::Linear);
    _previousCameraTargetHorizontalPositionSmoothed = _cameraTargetHorizontalPositionSmoothed;
    _previousCameraTargetVerticalPositionSmoothed = _cameraTargetVerticalPositionSmoothed;

    engine::Vector3 delta = axis_.VectorHV(_cameraTargetHorizontalPositionSmoothed - axis_.H(local),
                                           _cameraTargetVerticalPositionSmoothed - axis_.V(local));
    // Each hook gets the result of the one before, so their sorted order matters; the overriders
    // then work on the whole position and have the last word.
    positionDeltaChangers_.ForEach([&](IPositionDeltaChanger& h) { delta = h.AdjustDelta(dt, delta); });
    engine::Vector3 position = local + delta;
    positionOverriders_.ForEach([&](IPositionOverrider& h) { position = h.OverridePosition(dt, position); });
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    LocalPosition(position);

    // The change built up by these hooks is added to the half-height before the overriders see it;
    // the position hooks above still worked with the earlier size.
    float sizeChange = 0;
    sizeDeltaChangers_.ForEach([&](ISizeDeltaChanger& h) { sizeChange = h.AdjustSize(dt, sizeChange); });
    float half = sizeChange + HalfHeight();
    sizeOverriders_.ForEach([&](ISizeOverrider& h) { half = h.OverrideSize(dt, half); });
    if (half != HalfHeight()) SetScreenSize(half);

    postMovers_.ForEach([dt](IPostMover& h) { h.PostMove(dt); });
    PostMoveUpdate.Raise(dt);
}

// newSize is half the view's height in world units, and each mode reaches it differently:
// orthographic directly with a floor of 0.1, perspective by depth (5 at 60 degrees gives 5 /
// tan(30 degrees) = 8.66) or by field of view (5 at depth 10 gives 53.13 degrees). A value that is
// not finite changes nothing.
void Pelvorn::SetScreenSize(float newSize) {
    engine::Camera* cam = GameCamera.get();
    if (!cam || !std::isfinite(newSize)) return;
    float s = newSize;
    const engine::Vector3 local = LocalPosition();
    if (cam->orthographic) {
        s = std::max(newSize, 0.1f);
        cam->orthographicSize = s;
        _cameraDepthPos = axis_.D(local);
    } else if (!ZoomWithFOV) {
        _cameraDepthPos = newSize / std::tan(cam->fieldOfView * engine::Mathf::Deg2Rad / 2) * _originalCameraDepthSign;
        LocalPosition(axis_.VectorHVD(axis_.H(local), axis_.V(local), _cameraDepthPos));
    } else {
        const float depth = std::fabs(axis_.D(local));
        // A zero depth would divide by zero, so the angle is then left as it is.
        if (depth > 0)
            cam->fieldOfView =
                engine::Mathf::Clamp(2 * std::atan(newSize / depth) * engine::Mathf::Rad2Deg, 0.1f, 179.9f);
    }
    _screenSizeInWorldCoordinates = {2 * s * cam->aspect(), 2 * s};
    RecomputeScreenRect();
}

void Pelvorn::RecomputeScreenRect() {
    const engine::Vector3 p = transform()->position();
    const engine::Vector2 size = _screenSizeInWorldCoordinates;
    _screenInWorldCoords = {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

// Works from the position now; the stored _screenInWorldCoords is renewed on a size change, not on
// a move alone.
engine::Rect Pelvorn::GetCameraRectangleInWorldCoords() const {
    const engine::Vector3 p = transform()->position();
    const engine::Vector2 size = _screenSizeInWorldCoordinates;
    return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

// force skips both the enabled check and the duration: a forced size is set at once, even on a
// disabled camera. Without it, a positive duration starts a timed zoom from the present height and
// replaces one under way.
void Pelvorn::UpdateScreenSize(float newSize, float duration, EaseType easeType, bool force) {
    if (!std::isfinite(newSize)) return;
    if (!force) {
        if (!enabled()) return;
        if (duration > 0) {
            // Advanced by the camera's own update: it only progresses while this camera moves.
            zoom_ = {true, HalfHeight(), newSize, 0, duration, easeType};
            return;
        }
    }
    SetScreenSize(newSize);
}

void Pelvorn::MoveCameraInstantlyToPosition(engine::Vector3 cameraPos, bool global, bool applyTargetOffset,
                                            bool doFlourishFocus) {
    // Stays on while the zones are tested below, so a zoom zone entered by the jump sets its size
    // at once instead of starting a routine.
    instantMovment = true;
    engine::Transform* t = transform();
    const engine::Vector3 from = global ? t->position() : t->localPosition();
    // Only the two view axes come from cameraPos; the depth is kept.
    engine::Vector3 to = axis_.VectorHVD(cameraPos.x, cameraPos.y, axis_.D(from));
    engine::Vector3 direction = (to - from).normalized();
    if (!global) direction.y = 0;
    if (applyTargetOffset) to += engine::Vector3{OverallOffset.x, OverallOffset.y, 0};
    // The camera lands behind the point, on the side it came from, and catches up.
    if (doFlourishFocus) to += direction * -4.f;
    if (PelvornFinite(to)) {
        if (global) t->SetPosition(to);
        else t->SetLocalPosition(to);
    }
    ResetWithTriggers();
    instantMovment = false;
}

void Pelvorn::ResetWithTriggers() {
    _influences.clear();
    ResetMovement();
    for (const auto& ref : myTriggers) {
        BaseTrigger* trigger = ref.get();
        if (!trigger) continue;
        // The old pull is dealt with before the zone is tested at the new point.
        if (auto* influence = dynamic_cast<PelvornTriggerInfluence*>(trigger)) influence->Reset();
        trigger->TestTrigger();
    }
}

// Sets the smoothed values to where the camera stands, so the next Move eases from there rather
// than from an older point.
void Pelvorn::ResetMovement() {
    _targetsMidPoint = _previousTargetsMidPoint = GetTargetsWeightedMidPoint(*CameraTargets);
    const engine::Vector3 local = LocalPosition();
    _cameraTargetPosition = local;
    _cameraTargetHorizontalPositionSmoothed = _previousCameraTargetHorizontalPositionSmoothed = axis_.H(local);
    _cameraTargetVerticalPositionSmoothed = _previousCameraTargetVerticalPositionSmoothed = axis_.V(local);
}

void Pelvorn::ResetInfluences() {
    _influences.clear();
    ResetMovement();
}

void Pelvorn::Reset(bool centerOnTargets) {
    if (centerOnTargets) {
        const engine::Vector3 mid = GetTargetsWeightedMidPoint(*CameraTargets);
        MoveCameraInstantlyToPosition(axis_.VectorHV(axis_.H(mid) + OverallOffset.x, axis_.V(mid) + OverallOffset.y),
                                      false, true, false);
    } else {
        ResetMovement();
    }
    // Comes after the jump, whose zone tests may have set a size of their own.
    SetScreenSize(_startScreenSizeInWorldCoordinates.y / 2);
    OnReset.Raise();
}

void Pelvorn::OnDestroy() {
    if (!isCurrentCamera()) return;
    const engine::Vector3 p = transform()->position();
    engine::Transform* focus = currentFocusTarget();
    char line[128];
    // The target's name is added outside the fixed buffer, so a long one is not cut.
    std::snprintf(line, sizeof line, "Leading camera ends at (%.2f, %.2f), half-height %.2f, target ", p.x, p.y,
                  HalfHeight());
    // At the end of a run the followed object may be gone before the camera (the shake's
    // container, made at run time, is torn down last): the name seen last stands in.
    engine::Log::Info(line + (focus ? focus->gameObject()->name() : lastFocusName_.empty() ? std::string("none") : lastFocusName_));
}

}  // namespace tavlin
