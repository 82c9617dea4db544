#include "game/camera/follow/pelvorn_limits.h"

#include "engine/math/mathf.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

void PelvornLimitSpeed::Awake() {
    BasePelvorn::Awake();
    if (hasCamera()) pelvorn->AddPositionDeltaChanger(this, this);
}

engine::Vector3 PelvornLimitSpeed::AdjustDelta(float dt, engine::Vector3 delta) {
    // Without time there is no speed to limit: the step passes.
    if (!enabled() || !(dt > 0)) return delta;
    float speedH = axis.H(delta) / dt, speedV = axis.V(delta) / dt;
    if (LimitHorizontalSpeed) speedH = engine::Mathf::Clamp(speedH, -MaxHorizontalSpeed, MaxHorizontalSpeed);
    if (LimitVerticalSpeed) speedV = engine::Mathf::Clamp(speedV, -MaxVerticalSpeed, MaxVerticalSpeed);
    return axis.VectorHV(speedH * dt, speedV * dt);
}

void PelvornLimitDistance::Awake() {
    BasePelvorn::Awake();
    if (hasCamera()) pelvorn->AddPositionDeltaChanger(this, this);
}

namespace {
// One axis: the step that keeps the target within maxD of the camera; `limited` tells whether it changed.
float LimitDistanceAxis(float step, float cam, float target, float maxD, bool& limited) {
    limited = true;
    if (target > cam + step + maxD) return target - maxD - cam;
    if (cam + step - maxD > target) return target + maxD - cam;
    limited = false;
    return step;
}
}  // namespace

engine::Vector3 PelvornLimitDistance::AdjustDelta(float, engine::Vector3 delta) {
    Pelvorn* camera = pelvorn.get();
    if (!enabled() || !camera) return delta;
    const engine::Vector3 local = camera->LocalPosition(), target = camera->CameraTargetPosition();
    const engine::Vector2 view = camera->ScreenSizeInWorldCoordinates();
    float dH = axis.H(delta), dV = axis.V(delta);
    bool limitedH = false, limitedV = false;
    if (LimitHorizontalCameraDistance)
        dH = LimitDistanceAxis(dH, axis.H(local), axis.H(target), view.x * 0.5f * MaxHorizontalTargetDistance, limitedH);
    if (LimitVerticalCameraDistance)
        dV = LimitDistanceAxis(dV, axis.V(local), axis.V(target), view.y * 0.5f * MaxVerticalTargetDistance, limitedV);
    // The smoothing goes on from where the limit put the camera.
    engine::Vector2 smoothed = camera->CameraTargetPositionSmoothed();
    if (limitedH) smoothed.x = axis.H(local) + dH;
    if (limitedV) smoothed.y = axis.V(local) + dV;
    camera->CameraTargetPositionSmoothed(smoothed);
    return axis.VectorHV(dH, dV);
}

}  // namespace tavlin
