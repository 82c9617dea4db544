/*
 * Draws the camera towards a focus point after the zone is entered and lets the pull fade after it
 * is left. Entering and leaving each swap the single routine through Restart; the two routines
 * share _influence and _velocity, so one continues where the other stopped. ToFocus measures the
 * offset from the focus and a percentage p: at 0 the camera gets an exclusive target, otherwise a
 * smoothed influence whose goal shrinks as p nears 1.
 */
#include "game/camera/follow/pelvorn_trigger_influence.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/camera/pelvorn.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void PelvornTriggerInfluence::Start() {
    // A focus set beforehand wins, then a child named "FocusPoint", then the zone's own transform.
    if (FocusPoint) return;
    engine::Transform* named = transform()->Find("FocusPoint");
    FocusPoint = named ? named : transform();
}

void PelvornTriggerInfluence::Restart(engine::Routine next) {
    // Both routines write _influence, so the old one must stop before the next starts.
    if (routine) StopRoutine(routine);
    routine = StartRoutine(std::move(next));
}

void PelvornTriggerInfluence::EnteredTrigger() {
    BaseTrigger::EnteredTrigger();
    if (isActiveAndEnabled()) Restart(InsideTriggerRoutine());
}

void PelvornTriggerInfluence::ExitedTrigger() {
    BaseTrigger::ExitedTrigger();
    if (isActiveAndEnabled()) Restart(OutsideTriggerRoutine());
}

engine::Routine PelvornTriggerInfluence::WaitCameraStep() {
    if (cameraStepsInPhysics()) co_await engine::WaitForFixedUpdate{};
    else co_await engine::WaitForNextFrame{};
}

// (offset + midpoint) - focus, on H and V, and the distance percentage of the midpoint.
engine::Vector2 PelvornTriggerInfluence::ToFocus(float& percentage) {
    // Used without a test, so callers look the camera up first.
    Pelvorn* camera = pelvorn.get();
    const engine::Vector3 mid = camera->TargetsMidPoint();
    const engine::Vector3 focus = FocusPoint ? FocusPoint->position() : transform()->position();
    _exclusiveInfluencePercentage = ExclusiveInfluencePercentage;
    percentage = GetDistanceToCenterPercentage(mid);
    // Offset (0, 1), midpoint (10, 2) and focus (7, 2) give (3, 1).
    return camera->OverallOffset + engine::Vector2{axis.H(mid), axis.V(mid)} - engine::Vector2{axis.H(focus), axis.V(focus)};
}

engine::Routine PelvornTriggerInfluence::InsideTriggerRoutine() {
    while (!ReadinessGate::gameplayReady()) co_await engine::WaitForNextFrame{};
    Pelvorn* camera = pelvorn.get();
    if (!camera) co_return;
    // Starting at 1 keeps the reseeding below for a real step out of p == 0.
    float previous = 1;
    const engine::Vector3 camPos = camera->transform()->position();
    _tempExclusivePoint = axis.VectorHV(axis.H(camPos), axis.V(camPos));
    // With instant movement and p at 0 the camera is put on the focus at once, at its old depth,
    // and the smoothed point starts there too.
    if (camera->instantMovment) {
        float p = 1;
        const engine::Vector2 toFocus = ToFocus(p);
        if (p == 0) {
            const engine::Vector3 focus = FocusPoint->position();
            camera->transform()->SetPosition(axis.VectorHVD(axis.H(focus), axis.V(focus), axis.D(camPos)));
            camera->ExclusiveTargetPosition = focus;
            camera->hasExclusiveTargetPosition = true;
            _tempExclusivePoint = focus;
            _influence = toFocus * -(1 - p);
            camera->ApplyInfluence(_influence);
        }
    }
    co_await WaitCameraStep();
    while (_insideTrigger) {
        const float dt = engine::Time::deltaTime();
        camera = pelvorn.get();
        if (!camera || !camera->isActiveAndEnabled() || !ReadinessGate::gameplayReady()) {
            co_await WaitCameraStep();
            continue;
        }
        float p = 1;
        const engine::Vector2 toFocus = ToFocus(p);
        if (p == 0) {
            const engine::Vector3 focus = FocusPoint->position();
            const engine::Vector3 goal = axis.VectorHV(axis.H(focus), axis.V(focus));
            // All three components are smoothed, so this does not depend on which world axes serve
            // as H and V.
            _tempExclusivePoint = {
                Utils::SmoothDamp(_tempExclusivePoint.x, goal.x, _exclusivePointVelocity.x, InfluenceSmoothness, dt),
                Utils::SmoothDamp(_tempExclusivePoint.y, goal.y, _exclusivePointVelocity.y, InfluenceSmoothness, dt),
                Utils::SmoothDamp(_tempExclusivePoint.z, goal.z, _exclusivePointVelocity.z, InfluenceSmoothness, dt)};
            camera->ExclusiveTargetPosition = _tempExclusivePoint;
            camera->hasExclusiveTargetPosition = true;
            _influence = toFocus * -(1 - p);
            camera->ApplyInfluence(_influence);
        } else {
            const engine::Vector3 mid = camera->TargetsMidPoint(), prev = camera->PreviousTargetsMidPoint();
            const engine::Vector3 parent = camera->ParentPosition();
            // True on the first step after p was 0. On one axis, with smoothed position 12,
            // midpoint 10 now and 9.8 before, and parent and offset at 0, the pull is 12 - 10.2 =
            // 1.8. Smoothing then starts from where the camera stands, not from the focus.
            if (previous == 0)
                // The pull that keeps the follow point where the camera stands, the midpoint one step on.
                _influence = camera->CameraTargetPositionSmoothed() -
                             engine::Vector2{2 * axis.H(mid) - axis.H(prev), 2 * axis.V(mid) - axis.V(prev)} +
                             engine::Vector2{axis.H(parent), axis.V(parent)} - camera->OverallOffset;
            // With toFocus (3, 1) and p 0.25 the goal is (-2.25, -0.75); at p 1 it is zero.
            const engine::Vector2 goal = toFocus * -(1 - p);
            _influence = {Utils::SmoothDamp(_influence.x, goal.x, _velocity.x, InfluenceSmoothness, dt),
                          Utils::SmoothDamp(_influence.y, goal.y, _velocity.y, InfluenceSmoothness, dt)};
            camera->ApplyInfluence(_influence);
            // Kept up to date while p is not 0, so that a later p of 0 eases on from the present
            // target instead of an old point.
            const engine::Vector3 fp = camera->CameraTargetPosition();
            _tempExclusivePoint = axis.VectorHV(axis.H(fp), axis.V(fp)) + axis.VectorHV(axis.H(parent), axis.V(parent));
        }
        previous = p;
        co_await WaitCameraStep();
    }
}

engine::Routine PelvornTriggerInfluence::OutsideTriggerRoutine() {
    while (!ReadinessGate::gameplayReady()) co_await engine::WaitForNextFrame{};
    while (!_insideTrigger && (_influence.x != 0 || _influence.y != 0)) {
        Pelvorn* camera = pelvorn.get();
        if (!camera) co_return;
        if (!camera->isActiveAndEnabled() || !ReadinessGate::gameplayReady()) {
            co_await WaitCameraStep();
            continue;
        }
        const float dt = engine::Time::deltaTime();
        // _velocity is carried over from the inside routine, so the fade continues the motion
        // instead of starting from rest.
        _influence = {Utils::SmoothDamp(_influence.x, 0, _velocity.x, InfluenceSmoothness, dt),
                      Utils::SmoothDamp(_influence.y, 0, _velocity.y, InfluenceSmoothness, dt)};
        // The approach never lands on zero by itself.
        if (_influence.magnitude() < 1e-4f) _influence = {};
        camera->ApplyInfluence(_influence);
        co_await WaitCameraStep();
    }
}

void PelvornTriggerInfluence::Reset() {
    Pelvorn* camera = pelvorn.get();
    // A midpoint still inside keeps its pull and its routine. With instant movement, or with no
    // camera, the state is dropped at once, without a fade.
    if (camera && IsInsideRectangle(camera->TargetsMidPoint()) && !camera->instantMovment) return;
    if (routine) StopRoutine(routine);
    routine.Clear();
    _influence = _velocity = {};
    _insideTrigger = false;
    _exclusivePointVelocity = _tempExclusivePoint = {};
}

}  // namespace tavlin
