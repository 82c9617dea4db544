/*
 * Picks an orthographic size that fits the art's pixel density, and rounds camera positions to a
 * grid step. Awake sets the size once and registers the position override, which then snaps each
 * position it is given. ViewportScale feeds both the size and the step, so the two agree on the
 * scale.
 */
#include "game/camera/follow/pelvorn_pixel_perfect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

void PelvornPixelPerfect::Awake() {
    BasePelvorn::Awake();
    Pelvorn* camera = pelvorn.get();
    if (!camera) return;
    engine::Camera* view = camera->GameCamera.get();
    if (!view || !view->orthographic) {
        SetEnabled(false);
        return;
    }
    camera->AddPositionOverrider(this, this);
    // Half the pixel height becomes world units: 640 pixels at 32 per unit, scale 2 and zoom 1
    // give 320 / 32 / 2 = 5.
    if (camera->enabled() && PixelsPerUnit > 0)
        camera->UpdateScreenSize(view->pixelHeight() / 2.f / PixelsPerUnit / (ViewportScale() * std::max(Zoom, 1)), 0,
                                 EaseType::Linear, true);
}

float PelvornPixelPerfect::ViewportScale() const {
    const engine::Camera* view = pelvorn && pelvorn->GameCamera ? pelvorn->GameCamera.get() : nullptr;
    if (ViewportAutoScale == AutoScaleMode::None || !view || !(TargetViewportSizeInPixels.x > 0) ||
        !(TargetViewportSizeInPixels.y > 0))
        return 1;
    // The smaller ratio lets the whole target fit: a 400 by 300 view over 80 by 50 gives 5 and 6,
    // so 5.
    const float s = std::min(view->pixelWidth() / TargetViewportSizeInPixels.x,
                             view->pixelHeight() / TargetViewportSizeInPixels.y);
    float scaled = s;
    if (ViewportAutoScale == AutoScaleMode::Floor) scaled = std::floor(s);
    else if (ViewportAutoScale == AutoScaleMode::Ceil) scaled = std::ceil(s);
    else if (ViewportAutoScale == AutoScaleMode::Round) scaled = std::round(s);
    // A screen smaller than the target would give no pixels at all.
    return std::max(scaled, 1.f);
}

// The grid step in world units, where 0 means no grid. At 32 pixels per unit it is 1/32 for whole
// art pixels, or 1/64 for screen pixels at scale 2 and zoom 1.
float PelvornPixelPerfect::PixelStep() const {
    if (!(PixelsPerUnit > 0)) return 0;
    if (SnapMovementToGrid) return 1 / PixelsPerUnit;
    return 1 / (ViewportScale() * PixelsPerUnit * std::max(Zoom, 1));
}

engine::Vector3 PelvornPixelPerfect::OverridePosition(float, engine::Vector3 position) {
    const float step = PixelStep();
    if (!enabled() || !(step > 0)) return position;
    if (engine::Transform* parent = transform()->parent()) {
        const engine::Vector3 p = parent->position();
        // A parent's offset shifts the camera as well, so it is snapped by the same step. A parent
        // at the origin is already on the grid.
        if (p != engine::Vector3{})
            parent->SetPosition(axis.VectorHVD(Utils::AlignToGrid(axis.H(p), step), Utils::AlignToGrid(axis.V(p), step),
                                               axis.D(p)));
    }
    return axis.VectorHVD(Utils::AlignToGrid(axis.H(position), step), Utils::AlignToGrid(axis.V(position), step),
                          axis.D(position));
}

}  // namespace tavlin
