/*
 * Turns the movement of the targets' midpoint into an offset ahead of it and hands that offset to
 * the camera as an influence. Awake registers the object as a pre-mover and starts a one-frame
 * delay, after which PreMove lets ApplyInfluence run. That method measures the speed on each axis,
 * chooses a wanted offset, clamps it and smooths towards it. The smoothed offsets carry over from
 * step to step until a reset clears them.
 */
#include "game/camera/follow/pelvorn_forward_focus.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

namespace {
// The fixed-mode side: the right share for a movement to the right (or none), else the left.
float FocusSide(float velocity, float positive, float negative, float size) {
    return velocity >= 0 ? positive * size : -negative * size;
}
}  // namespace

void PelvornForwardFocus::Awake() {
    BasePelvorn::Awake();
    if (!hasCamera()) return;
    pelvorn->AddPreMover(this, this);
    StartRoutine(EnableNextFrame());
}

engine::Routine PelvornForwardFocus::EnableNextFrame() {
    __enabled = false;
    co_await engine::WaitForNextFrame{};
    __enabled = true;
}

void PelvornForwardFocus::PreMove(float deltaTime) {
    if (__enabled && enabled()) ApplyInfluence(deltaTime);
}

void PelvornForwardFocus::ApplyInfluence(float dt) {
    Pelvorn* camera = pelvorn.get();
    // No time passed: no speed to read, nothing to add.
    if (!camera || !(dt > 0)) return;
    const AxisMap& a = camera->axisMap();
    const float vH = (a.H(camera->TargetsMidPoint()) - a.H(camera->PreviousTargetsMidPoint())) / dt;
    const float vV = (a.V(camera->TargetsMidPoint()) - a.V(camera->PreviousTargetsMidPoint())) / dt;
    const float W = camera->ScreenSizeInWorldCoordinates().x, H = camera->ScreenSizeInWorldCoordinates().y;
    float h = 0, v = 0;
    if (!Progressive) {
        if (!MaintainInfluenceOnStop) {
            // Speeds under 0.001 units per second count as standing still. Above that the speed
            // does not matter: with a view 20 wide and RightFocus 0.25, every movement to the
            // right asks for 5.
            h = std::fabs(vH) < 0.001f ? 0 : FocusSide(vH, RightFocus, LeftFocus, W);
            v = std::fabs(vV) < 0.001f ? 0 : FocusSide(vV, TopFocus, BottomFocus, H);
        } else {
            // The target changes on the first movement or on a reversal, so a stop leaves it as it
            // was. The first-movement flag is needed because a target of zero holds no direction
            // to compare with.
            if (std::fabs(vH) >= 0.001f &&
                (_isFirstHorizontalCameraMovement || engine::Mathf::Sign(vH) != engine::Mathf::Sign(_targetHVel))) {
                _isFirstHorizontalCameraMovement = false;
                _targetHVel = FocusSide(vH, RightFocus, LeftFocus, W);
            }
            if (std::fabs(vV) >= 0.001f &&
                (_isFirstVerticalCameraMovement || engine::Mathf::Sign(vV) != engine::Mathf::Sign(_targetVVel))) {
                _isFirstVerticalCameraMovement = false;
                _targetVVel = FocusSide(vV, TopFocus, BottomFocus, H);
            }
            h = _targetHVel;
            v = _targetVVel;
        }
    } else {
        // With a multiplier of 1, a view 20 wide and shares of 0.25, a speed of 3 asks for 3 and a
        // speed of 8 is cut to 5.
        h = engine::Mathf::Clamp(vH * SpeedMultiplier, -LeftFocus * W, RightFocus * W);
        v = engine::Mathf::Clamp(vV * SpeedMultiplier, -BottomFocus * H, TopFocus * H);
        if (MaintainInfluenceOnStop) {
            // The offset never shrinks while the point moves on the same way, and stays when it stops.
            if (std::fabs(h) < 0.001f || (h > 0 && h < _hVel) || (h < 0 && h > _hVel)) h = _hVel;
            if (std::fabs(v) < 0.001f || (v > 0 && v < _vVel) || (v < 0 && v > _vVel)) v = _vVel;
        }
    }
    // A kept offset may date from a wider view: 5 kept from a width of 20 is cut to 3 once the
    // view is 12 wide.
    h = engine::Mathf::Clamp(h, -LeftFocus * W, RightFocus * W);
    v = engine::Mathf::Clamp(v, -BottomFocus * H, TopFocus * H);
    // h is the goal and _hVel the offset applied. _hVelSmooth carries the damping speed between
    // calls, so a goal that flips from -5 to 5 still moves the camera gradually.
    _hVel = Utils::SmoothDamp(_hVel, h, _hVelSmooth, TransitionSmoothness, engine::Time::frameDeltaTime());
    _vVel = Utils::SmoothDamp(_vVel, v, _vVelSmooth, TransitionSmoothness, engine::Time::frameDeltaTime());
    lastFrameInfluence = {_hVel, _vVel};
    camera->ApplyInfluence(lastFrameInfluence);
}

// Leaves the fixed-mode targets alone, so with MaintainInfluenceOnStop the offset would grow back
// towards them; OnReset clears those too.
void PelvornForwardFocus::ResetMovement() {
    _hVel = _vVel = 0;
    _hVelSmooth = _vVelSmooth = 0;
}

void PelvornForwardFocus::OnReset() {
    __enabled = false;
    _isFirstHorizontalCameraMovement = _isFirstVerticalCameraMovement = true;
    ResetMovement();
    _targetHVel = _targetVVel = 0;
    if (gameObject()->activeInHierarchy()) StartRoutine(EnableNextFrame());
}

}  // namespace tavlin
