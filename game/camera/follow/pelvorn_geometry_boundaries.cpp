/*
 * Passes each camera step to a collider mover and returns the step it allows; when disabled or
 * without a camera, the step goes through unchanged.
 */
#include "game/camera/follow/pelvorn_geometry_boundaries.h"

#include "game/camera/pelvorn.h"

namespace tavlin {

void PelvornGeometryBoundaries::Awake() {
    BasePelvorn::Awake();
    if (!hasCamera()) return;
    _moveInColliderBoundaries.SetAxis(axis);
    pelvorn->AddPositionDeltaChanger(this, this);
}

engine::Vector3 PelvornGeometryBoundaries::AdjustDelta(float, engine::Vector3 delta) {
    Pelvorn* camera = pelvorn.get();
    if (!enabled() || !camera) return delta;
    // Set again before each move, so a changed mask or zoom counts at once.
    _moveInColliderBoundaries.CollisionMask = BoundariesLayerMask;
    _moveInColliderBoundaries.CameraSize = camera->ScreenSizeInWorldCoordinates();
    return _moveInColliderBoundaries.Move(camera->LocalPosition(), delta);
}

}  // namespace tavlin
