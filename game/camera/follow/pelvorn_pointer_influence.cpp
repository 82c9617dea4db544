/*
 * Holds two camera hooks: one eases an influence towards fixed maximums and applies it before each
 * move, the other replaces the camera's step with what the follow point pushes past a window. Each
 * registers itself in Awake when there is a camera, and does nothing while disabled.
 */
#include "game/camera/follow/pelvorn_pointer_influence.h"

#include "engine/core/time.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

void PelvornPointerInfluence::Awake() {
    BasePelvorn::Awake();
    if (hasCamera()) pelvorn->AddPreMover(this, this);
}

void PelvornPointerInfluence::PreMove(float) {
    Pelvorn* camera = pelvorn.get();
    if (!enabled() || !camera) return;
    // The easing runs on the frame's time, not on the step passed in.
    const float dt = engine::Time::frameDeltaTime();
    _influence.x = Utils::SmoothDamp(_influence.x, MaxHorizontalInfluence, _velocity.x, InfluenceSmoothness, dt);
    _influence.y = Utils::SmoothDamp(_influence.y, MaxVerticalInfluence, _velocity.y, InfluenceSmoothness, dt);
    camera->ApplyInfluence(_influence);
}

void PelvornCameraWindow::Awake() {
    BasePelvorn::Awake();
    if (hasCamera()) pelvorn->AddPositionDeltaChanger(this, this);
}

namespace {
// The step on one axis: what the point lies past the window's edge, else none.
float CameraWindowStep(float point, float camera, float offset, float half) {
    // With the camera and offset at 0 and a half width of 1.5, a point at 2 gives 0.5 and one at
    // -2 gives -0.5.
    if (point >= offset + camera + half) return point - (offset + camera + half);
    if (point <= offset + camera - half) return point - (offset + camera - half);
    return 0;
}
}  // namespace

// The incoming delta is dropped while enabled, so changes made to it by earlier hooks are lost.
engine::Vector3 PelvornCameraWindow::AdjustDelta(float, engine::Vector3 delta) {
    Pelvorn* camera = pelvorn.get();
    if (!enabled() || !camera) return delta;
    const engine::Vector3 local = camera->LocalPosition();
    const engine::Vector2 view = camera->ScreenSizeInWorldCoordinates(), smoothed = camera->CameraTargetPositionSmoothed();
    // Halved because the window reaches equally to both sides: a share of 0.3 in a view 20 wide
    // reaches 3 units each way.
    return axis.VectorHV(
        CameraWindowStep(smoothed.x, axis.H(local), CameraWindowRect.x, CameraWindowRect.width * view.x / 2),
        CameraWindowStep(smoothed.y, axis.V(local), CameraWindowRect.y, CameraWindowRect.height * view.y / 2));
}

}  // namespace tavlin
