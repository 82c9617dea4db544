/*
 * Takes over the camera's position and size to visit a list of targets, then hands them back. Play
 * and PlayToTarget pass through SetUpPlay and start a routine, which runs GoToRoutine for each
 * stop. That routine only writes _newPos and _newSize; the camera receives them through
 * OverridePosition and OverrideSize while _isPlaying is set. Every finished sequence goes through
 * Stop, whose EndRoutine eases back to the position normal following asks for and clears
 * _isPlaying last.
 */
#include "game/camera/follow/pelvorn_cinematics.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/game_object.h"
#include "engine/scene/message_registry.h"
#include "game/camera/follow/pelvorn_letterbox.h"
#include "game/camera/follow/pelvorn_numeric_boundaries.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/input/game_input_event.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void PelvornCinematics::Awake() {
    BasePelvorn::Awake();
    Pelvorn* camera = pelvorn.get();
    if (!camera) return;
    if (UseLetterbox) SetUpLetterbox();
    // Zooms divide this one stored size, not the current one, so successive stops don't multiply
    // their zooms.
    _initialCameraSize = camera->HalfHeight();
    camera->AddPositionOverrider(this, this);
    camera->AddSizeOverrider(this, this);
}

void PelvornCinematics::SetUpLetterbox() {
    Pelvorn* camera = pelvorn.get();
    if (!camera) return;
    _letterbox = camera->GetComponentInChildren<PelvornLetterbox>(true);
    if (_letterbox) return;
    // On the rig's topmost camera, so the bars cover every row.
    TripCamera* rig = camera->GetComponent<TripCamera>();
    engine::Camera* top = rig ? (rig->cameraChatBubble ? rig->cameraChatBubble.get() : rig->cameraClose.get()) : nullptr;
    engine::GameObject* host = top ? top->gameObject() : camera->gameObject();
    _letterbox = host->AddComponent<PelvornLetterbox>();
}

bool PelvornCinematics::cameraStepsInPhysics() const {
    return pelvorn && pelvorn->updateType == Pelvorn::UpdateType::FixedUpdate;
}

float PelvornCinematics::StepTime() const { return pelvorn ? pelvorn->DeltaTime() : engine::Time::deltaTime(); }

// Waiting on the same kind of step as the camera keeps each routine pass matched to the time
// StepTime() reports.
engine::Routine PelvornCinematics::WaitCameraStep() {
    if (cameraStepsInPhysics()) co_await engine::WaitForFixedUpdate{};
    else co_await engine::WaitForNextFrame{};
}

bool PelvornCinematics::SetUpPlay(const std::vector<CinematicTarget>& list) {
    // _isPlaying stays set during the return as well, so a new play is refused until EndRoutine
    // has finished.
    if (_isPlaying || !pelvorn) return false;
    _paused = false;
    preCinematicSize = pelvorn->HalfHeight();
    if (list.empty()) {
        engine::Log::Warning("No cinematic targets added to the list");
        return false;
    }
    if (UseNumericBoundaries && !_numericBoundaries) {
        _numericBoundaries = pelvorn->GetComponentInChildren<PelvornNumericBoundaries>(true);
        // With no boundaries component found, the option stays off for later plays too.
        if (!_numericBoundaries) UseNumericBoundaries = false;
    }
    _isPlaying = true;
    if (endRoutine_) StopRoutine(endRoutine_);
    endRoutine_.Clear();
    return true;
}

void PelvornCinematics::Play(const std::vector<CinematicTarget>& cinematicTargets, bool waitForInput) {
    if (!SetUpPlay(cinematicTargets)) return;
    if (!startRoutine_.running()) startRoutine_ = StartRoutine(SequenceRoutine(cinematicTargets, waitForInput));
}

void PelvornCinematics::PlayToTarget(engine::Transform* target) {
    auto it = std::find_if(CinematicTargets.begin(), CinematicTargets.end(),
                           [target](const CinematicTarget& c) { return target && c.TargetTransform.get() == target; });
    if (it == CinematicTargets.end()) {
        engine::Log::Warning((target ? target->gameObject()->name() : std::string("None")) +
                             " is not added as the cinematic target!");
        return;
    }
    // The copy keeps the stop valid if CinematicTargets is edited while it plays, and index still
    // reports its place in that list.
    const CinematicTarget chosen = *it;
    const int index = static_cast<int>(it - CinematicTargets.begin());
    if (!SetUpPlay({chosen})) return;
    if (!startRoutine_.running()) startRoutine_ = StartRoutine(SingleTargetRoutine(chosen, index));
}

void PelvornCinematics::Stop() {
    if (!_isPlaying) return;
    if (startRoutine_) StopRoutine(startRoutine_);
    if (goToRoutine_) StopRoutine(goToRoutine_);
    startRoutine_.Clear();
    goToRoutine_.Clear();
    // A second Stop during the return finds this routine running and doesn't restart the ease.
    if (!endRoutine_.running()) endRoutine_ = StartRoutine(EndRoutine());
}

void PelvornCinematics::Toggle() {
    if (_isPlaying) Stop();
    else Play();
}

void PelvornCinematics::AddCinematicTarget(engine::Transform* targetTransform, float easeInDuration,
                                           float holdDuration, float zoom, EaseType easeType,
                                           std::string sendMessageName, std::string sendMessageParam, int index) {
    CinematicTarget t;
    t.TargetTransform = targetTransform;
    t.EaseInDuration = easeInDuration;
    t.HoldDuration = holdDuration;
    t.Zoom = zoom;
    t.EaseType = easeType;
    t.SendMessageName = std::move(sendMessageName);
    t.SendMessageParam = std::move(sendMessageParam);
    // An index outside the list appends: with three entries, 3 or -1 adds at the end, while 1
    // inserts before the second entry.
    if (index < 0 || index >= static_cast<int>(CinematicTargets.size())) CinematicTargets.push_back(std::move(t));
    else CinematicTargets.insert(CinematicTargets.begin() + index, std::move(t));
}

void PelvornCinematics::RemoveCinematicTarget(const engine::Transform* targetTransform) {
    // Removes duplicates too. A null argument matches the entries whose transform reference gives
    // null.
    std::erase_if(CinematicTargets, [targetTransform](const CinematicTarget& c) {
        return c.TargetTransform.get() == targetTransform;
    });
}

engine::Vector3 PelvornCinematics::OverridePosition(float, engine::Vector3 originalPosition) {
    if (!enabled()) return originalPosition;
    // Recorded during a sequence as well, because EndRoutine needs the up-to-date place to return
    // to.
    _originalPos = originalPosition;
    return _isPlaying ? _newPos : originalPosition;
}

float PelvornCinematics::OverrideSize(float, float originalSize) {
    return enabled() && _isPlaying ? _newSize : originalSize;
}

engine::Vector2 PelvornCinematics::Limit(engine::Vector2 p) const {
    const PelvornNumericBoundaries* b = _numericBoundaries.get();
    if (!UseNumericBoundaries || !b || !pelvorn) return p;
    const engine::Vector2 view = pelvorn->ScreenSizeInWorldCoordinates();
    // The view's edge is compared, not its centre: with a left boundary of 0 and a view 16 wide, x
    // = 5 becomes 8. If the view crosses both sides, the left one wins, and likewise the bottom
    // one below.
    if (b->UseLeftBoundary && p.x - view.x / 2 < b->LeftBoundary) p.x = b->LeftBoundary + view.x / 2;
    else if (b->UseRightBoundary && p.x + view.x / 2 > b->RightBoundary) p.x = b->RightBoundary - view.x / 2;
    if (b->UseBottomBoundary && p.y - view.y / 2 < b->BottomBoundary) p.y = b->BottomBoundary + view.y / 2;
    else if (b->UseTopBoundary && p.y + view.y / 2 > b->TopBoundary) p.y = b->TopBoundary - view.y / 2;
    return p;
}

engine::Vector2 PelvornCinematics::Goal(const CinematicTarget& target) const {
    const engine::Vector3 p = target.TargetTransform->position(), parent = pelvorn->ParentPosition();
    // The parent's position is taken off because the result is used as a local camera position: a
    // target at 12 with offset 1 and a parent at 3 gives 10. Callers must check the camera and the
    // transform first.
    return {axis.H(p) + target.offset.x - axis.H(parent), axis.V(p) + target.offset.y - axis.V(parent)};
}

void PelvornCinematics::BeginSequence() {
    CinematicStarted.Raise();
    // The first override changes nothing.
    if (Pelvorn* camera = pelvorn.get()) {
        // SetUpPlay has already switched the overrides on, so both values must start from the
        // camera's present state.
        _newPos = camera->LocalPosition();
        _newSize = camera->HalfHeight();
    }
    if (!UseLetterbox) return;
    if (!_letterbox) SetUpLetterbox();
    if (PelvornLetterbox* bars = _letterbox.get()) {
        bars->Color = LetterboxColor;
        bars->TweenTo(LetterboxAmount, LetterboxAnimDuration);
    }
}

// The list is taken by value because the routine outlives the call that started it, and later
// edits to the caller's list must not reach it.
engine::Routine PelvornCinematics::SequenceRoutine(std::vector<CinematicTarget> list, bool waitForInput) {
    BeginSequence();
    for (size_t i = 0; i < list.size(); ++i) {
        // A skip applies to one stop only, so the request is dropped before the next one begins.
        _skipTarget = false;
        if (GameplayAction* enter = list[i].actionOnEnter.get()) enter->Action(gameObject());
        // The handle is kept so that Stop can end the go-to as well as the sequence waiting on it.
        goToRoutine_ = StartRoutine(GoToRoutine(list[i], static_cast<int>(i)));
        co_await goToRoutine_;
        if (waitForInput)
            while (!GameInputEvent::current().anyActionDown()) co_await engine::WaitForNextFrame{};
        if (GameplayAction* finish = list[i].actionOnFinish.get()) finish->Action(gameObject());
    }
    // The handle is cleared first, or Stop would try to stop the very routine that is calling it.
    startRoutine_.Clear();
    Stop();
}

engine::Routine PelvornCinematics::SingleTargetRoutine(CinematicTarget target, int index) {
    BeginSequence();
    goToRoutine_ = StartRoutine(GoToRoutine(target, index));
    co_await goToRoutine_;
    startRoutine_.Clear();
    Stop();
}

engine::Routine PelvornCinematics::GoToRoutine(CinematicTarget target, int index) {
    Pelvorn* camera = pelvorn.get();
    if (!camera || !target.TargetTransform) co_return;
    float zoom = target.Zoom;
    // Written this way round, the test also catches a NaN, which would otherwise reach the
    // division below.
    if (!(zoom > 0)) {
        engine::Log::Warning("Cinematic target " + target.TargetTransform->gameObject()->name() +
                             " has a zoom of " + std::to_string(zoom) + ": 1 is used");
        zoom = 1;
    }
    const engine::Vector3 start = camera->LocalPosition();
    const float startH = axis.H(start), startV = axis.V(start), startSize = camera->HalfHeight();
    const float goalSize = _initialCameraSize / zoom;
    float t = 0;
    // The ease: a duration of none arrives at once.
    while (true) {
        camera = pelvorn.get();
        // A target destroyed on the way ends its go-to.
        if (!camera || !target.TargetTransform) co_return;
        if (!_paused) {
            // With a duration of 1 and steps of 0.25, t runs 0.25, 0.5, 0.75, 1 and 1.25, and the
            // loop ends on the last. A duration of zero or less sets 2, which ends it on the first
            // pass without a wait.
            t = target.EaseInDuration > 0 ? t + StepTime() / target.EaseInDuration : 2.f;
            // The goal is worked out afresh on each pass, so a moving target is still met at the
            // end of the ease.
            const engine::Vector2 goal = Goal(target);
            // The curved eases turn back beyond 1, so the progress is capped before it is shaped.
            const float u = std::min(t, 1.f);
            const engine::Vector2 p = Limit({Utils::EaseFromTo(startH, goal.x, u, target.EaseType),
                                             Utils::EaseFromTo(startV, goal.y, u, target.EaseType)});
            _newPos = axis.VectorHVD(p.x, p.y, axis.D(camera->LocalPosition()));
            _newSize = Utils::EaseFromTo(startSize, goalSize, u, target.EaseType);
            // Leaving here means a skipped stop neither raises CinematicReachedTarget nor sends
            // its message. While paused, the skip waits until play resumes.
            if (_skipTarget) co_return;
            if (t > 1) break;
        }
        co_await WaitCameraStep();
    }
    CinematicReachedTarget.Raise(index);
    if (!target.SendMessageName.empty())
        engine::SendMessage(target.TargetTransform->gameObject(), target.SendMessageName, target.SendMessageParam);
    t = 0;
    while (true) {
        co_await WaitCameraStep();
        camera = pelvorn.get();
        if (!camera || !target.TargetTransform) co_return;
        // A negative duration never ends the hold by time; a skip, a stop, or the loss of the
        // camera or target does.
        if (target.HoldDuration >= 0 && t > target.HoldDuration) co_return;
        if (_paused) continue;
        t += StepTime();
        // The position keeps following the target during the hold, while the size stays where the
        // ease left it.
        const engine::Vector2 p = Limit(Goal(target));
        _newPos = axis.VectorHVD(p.x, p.y, axis.D(camera->LocalPosition()));
        if (_skipTarget) co_return;
    }
}

engine::Routine PelvornCinematics::EndRoutine() {
    if (PelvornLetterbox* bars = _letterbox.get(); bars && LetterboxAmount > 0) bars->TweenTo(0, LetterboxAnimDuration);
    Pelvorn* camera = pelvorn.get();
    // The return starts from the last override, so stopping halfway through an ease causes no
    // jump.
    const float startH = axis.H(_newPos), startV = axis.V(_newPos);
    const float startSize = camera ? camera->HalfHeight() : _newSize;
    float t = 0;
    while (true) {
        co_await WaitCameraStep();
        camera = pelvorn.get();
        // Breaking out, not returning, still runs the closing lines, so _isPlaying doesn't stay
        // set after the camera is gone.
        if (!camera) break;
        if (_paused) continue;
        // Progress counts as in GoToRoutine: it must pass 1 to finish, and no duration means at
        // once.
        t = EndDuration > 0 ? t + StepTime() / EndDuration : 2.f;
        const float u = std::min(t, 1.f);
        // The goal moves with normal following underneath.
        const engine::Vector2 p = Limit({Utils::EaseFromTo(startH, axis.H(_originalPos), u, EndEaseType),
                                         Utils::EaseFromTo(startV, axis.V(_originalPos), u, EndEaseType)});
        _newPos = axis.VectorHVD(p.x, p.y, axis.D(camera->LocalPosition()));
        _newSize = Utils::EaseFromTo(startSize, preCinematicSize, u, EndEaseType);
        if (t > 1) {
            // The camera takes the end values in its next update before the sequence lets go.
            co_await WaitCameraStep();
            break;
        }
    }
    // Listeners run while _isPlaying is still set, so a Play called directly from one is refused.
    CinematicEnded.Raise();
    _isPlaying = false;
    endRoutine_.Clear();
}

}  // namespace tavlin
