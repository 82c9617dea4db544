// The follow camera's leading, target and influence operations and the routines that fade
// target weights and apply timed influences.
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/characters/character_controler.h"
#include "game/core/util.h"

namespace tavlin {

// Hands the lead from one camera to the next and edits the weighted targets and influences that
// steer it. Target changes are made in place in the list behind CameraTargets, so they reach each
// camera that shares it. A change with a positive duration starts a pausable routine that advances
// by _deltaTime and moves the weights step by step; otherwise it applies at once. Influences are
// queued in _influences for one update, so a timed influence must queue its value again on each
// step. In a hand-over the old leader is switched off before the new one is switched on.
void Pelvorn::SetAsLeadingCamera() {
    if (Pelvorn* previous = currentCamera.get()) {
        // The new leader follows what the old one followed: both hold one list from now on.
        if (previous->CameraTargets && !previous->CameraTargets->empty()) CameraTargets = previous->CameraTargets;
        // Naming the present leader again skips the switch-off but still runs the steps below.
        if (previous != this) {
            previous->EnableTripCamera(false);
            previous->SetEnabled(false);
        }
    }
    EnableTripCamera(true);
    currentCamera = this;
    // currentCamera is already set here, so a handler that reads it finds the new leader.
    onCameraChanged.Raise(this);
    _influences.clear();
    SetEnabled(true);
}

// Writes the other cameras' flags directly, so the setter does not call itself. False touches only
// this camera and may leave none flagged.
void Pelvorn::StartCamera(bool value) {
    if (value)
        for (Pelvorn* other : engine::FindObjectsOfType<Pelvorn>(true))
            if (other != this) other->_startCamera = false;
    _startCamera = value;
}

void Pelvorn::EnableTripCamera(bool value) {
    if (TripCamera* rig = myTripCamera.get()) rig->EnableTripCamera(value);
    engine::AudioListener* listener = GetComponent<engine::AudioListener>();
    // The listener is created on first use, even when it is about to be disabled.
    if (!listener) listener = gameObject()->AddComponent<engine::AudioListener>();
    listener->SetEnabled(value);
}

std::shared_ptr<CameraTarget> Pelvorn::AddCameraTarget(engine::Transform* targetTransform, float targetInfluenceH,
                                                       float targetInfluenceV, float duration,
                                                       engine::Vector2 targetOffset) {
    auto target = std::make_shared<CameraTarget>();
    target->TargetTransform = targetTransform;
    target->TargetOffset = targetOffset;
    // Gives the target a position from the moment it joins the list. A null transform still makes
    // an entry, without this start position.
    if (targetTransform) target->_targetPosition = targetTransform->position();
    const bool fade = duration > 0;
    // A fading target joins with no weight, so the midpoint does not jump; the routine then raises
    // it to the requested influence.
    target->TargetInfluenceH = fade ? 0 : targetInfluenceH;
    target->TargetInfluenceV = fade ? 0 : targetInfluenceV;
    CameraTargets->push_back(target);
    if (fade)
        StartRoutine(Util::WrapInPause(AdjustInfluenceRoutine(target, targetInfluenceH, targetInfluenceV, duration, false)));
    return target;
}

// An exact match anywhere in the list wins over a match through a child. The returned pointer does
// not own the target, so it must not be kept after the target leaves the list.
CameraTarget* Pelvorn::GetCameraTarget(const engine::Transform* targetTransform) {
    if (!targetTransform) return nullptr;
    for (const auto& target : *CameraTargets)
        if (target && target->TargetTransform.get() == targetTransform) return target.get();
    // A target on a child's bone belongs to that child.
    for (const auto& target : *CameraTargets) {
        if (!target) continue;
        for (const engine::Transform* t = target->TargetTransform.get(); t; t = t->parent())
            if (t == targetTransform && t->gameObject()->GetComponent<CharacterControler>()) return target.get();
    }
    return nullptr;
}

void Pelvorn::RemoveCameraTarget(const engine::Transform* targetTransform, float duration) {
    if (duration <= 0) {
        // Removes each entry on this exact transform. Unlike GetCameraTarget, it does not look up
        // through the parents.
        std::erase_if(*CameraTargets, [targetTransform](const auto& t) {
            return t && t->TargetTransform.get() == targetTransform;
        });
        return;
    }
    for (const auto& target : *CameraTargets)
        if (target && target->TargetTransform.get() == targetTransform)
            StartRoutine(Util::WrapInPause(AdjustInfluenceRoutine(target, 0, 0, duration, true)));
}

void Pelvorn::RemoveAllCameraTargets(float duration) {
    if (duration == 0) {
        CameraTargets->clear();  // the same list object stays, for every camera that shares it
        return;
    }
    for (const auto& target : *CameraTargets)
        if (target) StartRoutine(Util::WrapInPause(AdjustInfluenceRoutine(target, 0, 0, duration, true)));
}

void Pelvorn::AdjustCameraTargetInfluence(const std::shared_ptr<CameraTarget>& target, float targetInfluenceH,
                                          float targetInfluenceV, float duration) {
    if (!target) return;
    if (duration <= 0) {
        target->TargetInfluenceH = targetInfluenceH;
        target->TargetInfluenceV = targetInfluenceV;
        return;
    }
    StartRoutine(Util::WrapInPause(AdjustInfluenceRoutine(target, targetInfluenceH, targetInfluenceV, duration, false)));
}

void Pelvorn::AdjustCameraTargetInfluence(const engine::Transform* targetTransform, float targetInfluenceH,
                                          float targetInfluenceV, float duration) {
    CameraTarget* found = GetCameraTarget(targetTransform);
    if (!found) return;
    // Finds the shared pointer behind the raw one, because a fade must share ownership of its
    // target.
    for (const auto& target : *CameraTargets)
        if (target.get() == found) AdjustCameraTargetInfluence(target, targetInfluenceH, targetInfluenceV, duration);
}

// Holds the target by shared pointer, so it stays alive between steps even if it is taken off the
// list meanwhile. The start weights are read once, when the routine begins.
PausableRoutine Pelvorn::AdjustInfluenceRoutine(std::shared_ptr<CameraTarget> target, float h, float v,
                                                float duration, bool removeWhenDone) {
    const float startH = target->TargetInfluenceH, startV = target->TargetInfluenceV;
    float t = 0;
    while (true) {
        // With a duration of 0.5 and steps of 0.125, t grows by 0.25. It is 1 after four steps,
        // which is not yet above 1, so the loop ends on the fifth.
        t += _deltaTime / duration;
        target->TargetInfluenceH = Utils::EaseFromTo(startH, h, t, EaseType::Linear);
        target->TargetInfluenceV = Utils::EaseFromTo(startV, v, t, EaseType::Linear);
        if (t > 1) break;
        if (updateType == UpdateType::FixedUpdate) co_await engine::WaitForFixedUpdate{};
        else co_await engine::WaitForNextFrame{};
    }
    // Erases by pointer, so another entry on the same transform stays, and a target already gone
    // does no harm.
    if (removeWhenDone && target->TargetInfluenceH <= 0 && target->TargetInfluenceV <= 0)
        std::erase(*CameraTargets, target);
}

void Pelvorn::ApplyInfluence(engine::Vector2 influence) {
    // Drops influences while time is stopped or nearly so, and values that are not finite, since
    // one NaN would spoil the whole sum.
    if (engine::Time::deltaTime() < 0.0001f || !std::isfinite(influence.x) || !std::isfinite(influence.y)) return;
    _influences.push_back(axis_.VectorHV(influence.x, influence.y));
}

void Pelvorn::ApplyInfluencesTimed(std::vector<engine::Vector2> influences, std::vector<float> durations) {
    StartRoutine(Util::WrapInPause(TimedInfluences(std::move(influences), std::move(durations))));
}

PausableRoutine Pelvorn::TimedInfluences(std::vector<engine::Vector2> influences, std::vector<float> durations) {
    // Pairs the lists by index; surplus entries in the longer one are ignored.
    for (size_t i = 0; i < influences.size() && i < durations.size(); ++i) {
        float remaining = durations[i];
        while (remaining > 0) {
            // The influence is applied after the subtraction, so a duration of 0.3 with steps of
            // 0.125 applies it three times. The overshoot is not taken from the next entry, and a
            // duration of zero is skipped.
            remaining -= _deltaTime;
            ApplyInfluence(influences[i]);
            if (updateType == UpdateType::FixedUpdate) co_await engine::WaitForFixedUpdate{};
            else co_await engine::WaitForNextFrame{};
        }
    }
}

}  // namespace tavlin
