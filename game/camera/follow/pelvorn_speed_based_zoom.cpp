/*
 * Widens or narrows the view with the camera's measured speed by adding a small change to the size
 * delta it is given. Awake registers it with the camera and takes the start size that the zoom
 * limits are built on; OnReset clears the smoothing state but keeps that size. AdjustSize carries
 * the smoothed change, the last position and the last view height from one call to the next.
 */
#include "game/camera/follow/pelvorn_speed_based_zoom.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

void PelvornSpeedBasedZoom::Awake() {
    BasePelvorn::Awake();
    if (!hasCamera()) return;
    _startSize = pelvorn->HalfHeight();
    _previousPosition = pelvorn->LocalPosition();
    pelvorn->AddSizeDeltaChanger(this, this);
}

void PelvornSpeedBasedZoom::OnReset() {
    Pelvorn* camera = pelvorn.get();
    if (!camera) return;
    _zoomAmount = _zoomVelocity = 0;
    _previousHeight = 2 * _startSize;
    _previousPosition = camera->LocalPosition();
}

float PelvornSpeedBasedZoom::AdjustSize(float dt, float delta) {
    Pelvorn* camera = pelvorn.get();
    if (!enabled() || !camera || !(dt > 0)) return delta;
    const float height = camera->ScreenSizeInWorldCoordinates().y;
    // The size stood still last time (held at a limit, or taken by another zoom): start afresh.
    if (height == _previousHeight) _zoomAmount = _zoomVelocity = 0;
    const engine::Vector3 position = camera->LocalPosition();
    CurrentVelocity = (position - _previousPosition).magnitude() / dt;
    _previousPosition = position;

    float goal = 0, smoothness = 0;
    if (CurrentVelocity <= CamVelocityForZoomIn) {
        const float share = CamVelocityForZoomIn > 0 ? 1 - CurrentVelocity / CamVelocityForZoomIn : 0;
        goal = -ZoomInSpeed * engine::Mathf::Clamp01(share);
        smoothness = ZoomInSmoothness;
    } else {
        const float span = CamVelocityForZoomOut - CamVelocityForZoomIn;
        // With thresholds 2 and 5, a speed of 3.5 gives a share of 0.5, so half of ZoomOutSpeed.
        const float share = span > 0 ? (CurrentVelocity - CamVelocityForZoomIn) / span : 1;
        goal = ZoomOutSpeed * engine::Mathf::Clamp01(share);
        smoothness = ZoomOutSmoothness;
    }
    _zoomAmount = Utils::SmoothDamp(_zoomAmount, goal * dt, _zoomVelocity, smoothness, dt);

    const float lo = MaxZoomInAmount > 0 ? _startSize / MaxZoomInAmount : _startSize;
    const float hi = _startSize * std::max(MaxZoomOutAmount, 0.f);
    const float base = camera->HalfHeight() + delta;
    // std::clamp needs its lower bound first, and a small MaxZoomInAmount or MaxZoomOutAmount can
    // put lo above hi.
    const float result = std::clamp(base + _zoomAmount, std::min(lo, hi), std::max(lo, hi));
    // Keeps only what the limits let through: base 9.9, change 0.3 and upper limit 10 leave 0.1.
    _zoomAmount = result - base;
    _previousHeight = height;
    return delta + _zoomAmount;
}

}  // namespace tavlin
