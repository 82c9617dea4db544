/*
 * Turns the spread of the camera's targets into a goal half-height and eases towards it as a size
 * override. Awake takes the start size, on which the limits rest, and registers the object; the
 * camera's Move then calls OverrideSize and applies the final result of its size overriders.
 */
#include "game/camera/follow/pelvorn_zoom_to_fit.h"

#include <algorithm>
#include <limits>

#include "game/camera/pelvorn.h"

namespace tavlin {

void PelvornZoomToFitTargets::Awake() {
    BasePelvorn::Awake();
    if (!hasCamera()) return;
    _startSize = _goal = pelvorn->HalfHeight();
    pelvorn->AddSizeOverrider(this, this);
}

float PelvornZoomToFitTargets::OverrideSize(float dt, float size) {
    Pelvorn* camera = pelvorn.get();
    if (!enabled() || !camera || !camera->CameraTargets) return size;
    const float current = camera->HalfHeight();
    const engine::Vector2 view = camera->ScreenSizeInWorldCoordinates();
    const CameraTargetList& targets = *camera->CameraTargets;
    if (DisableWhenOneTarget && targets.size() <= 1) {
        _goal = _startSize;
    } else {
        // The last result held, so the goal drops back to the present size: zooming stops once the
        // spread lies between the two borders.
        if (view.y == _previousHeight) _goal = current;
        float minH = std::numeric_limits<float>::max(), maxH = -minH, minV = minH, maxV = -minH;
        for (const auto& t : targets) {
            if (!t) continue;
            const engine::Vector3 p = t->TargetPosition();
            const float h = axis.H(p) + t->TargetOffset.x, v = axis.V(p) + t->TargetOffset.y;
            minH = std::min(minH, h), maxH = std::max(maxH, h), minV = std::min(minV, v), maxV = std::max(maxV, v);
        }
        const float w = (maxH - minH) / 2, h = (maxV - minV) / 2;
        const float aspect = view.y > 0 ? view.x / view.y : 1;
        // Fits the fuller axis: half the spread being 8 wide, with an aspect of 16:9 and a border
        // of 0.6, gives 8 / (16 / 9) / 0.6 = 7.5.
        const auto fit = [&](float border) {
            return border > 0 ? (w / view.x >= h / view.y ? (w / aspect) / border : h / border) : _goal;
        };
        if (minH <= maxH && view.x > 0 && view.y > 0) {
            if (w > view.x * ZoomOutBorder / 2 || h > view.y * ZoomOutBorder / 2) _goal = fit(ZoomOutBorder);
            else if (w < view.x * ZoomInBorder / 2 && h < view.y * ZoomInBorder / 2) _goal = fit(ZoomInBorder);
        }
    }
    // A start size of 5 with amounts 2 and 4 allows 2.5 to 20; min and max keep the bounds in
    // order, as std::clamp requires.
    const float lo = MaxZoomInAmount > 0 ? _startSize / MaxZoomInAmount : _startSize;
    _goal = std::clamp(_goal, std::min(lo, _startSize * MaxZoomOutAmount), std::max(lo, _startSize * MaxZoomOutAmount));
    const float result =
        Utils::SmoothDamp(current, _goal, _velocity, _goal > current ? ZoomOutSmoothness : ZoomInSmoothness, dt);
    _previousHeight = 2 * result;
    return result;
}

}  // namespace tavlin
