#pragma once
// PelvornPixelPerfect: sizes the view to a whole number of screen pixels per art pixel and
// snaps the camera to the pixel grid.
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"

namespace tavlin {

enum class AutoScaleMode { None = 0, Floor = 1, Ceil = 2, Round = 3 };

class PelvornPixelPerfect : public BasePelvorn, public IPositionOverrider {
public:
    static constexpr const char* ExtensionName = "Pixel Perfect";

    float PixelsPerUnit = 32;
    AutoScaleMode ViewportAutoScale = AutoScaleMode::Floor;
    engine::Vector2 TargetViewportSizeInPixels{80, 50};
    int Zoom = 1;
    bool SnapMovementToGrid = false;
    bool SnapCameraToGrid = true;
    bool DrawGrid = false;                  // editor drawing only
    engine::Color GridColor{1, 0, 0, 0.1f};
    float GridDensity = 0;

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("PixelsPerUnit", PixelsPerUnit);
        v("ViewportAutoScale", ViewportAutoScale);
        v("TargetViewportSizeInPixels", TargetViewportSizeInPixels);
        v("Zoom", Zoom);
        v("SnapMovementToGrid", SnapMovementToGrid);
        v("SnapCameraToGrid", SnapCameraToGrid);
        v("DrawGrid", DrawGrid);
        v("GridColor", GridColor);
        v("GridDensity", GridDensity);
    }

    void Awake() override;
    engine::Vector3 OverridePosition(float deltaTime, engine::Vector3 originalPosition) override;
    int POOrder() const override { return 2000; }
    // Screen pixels per art pixel; never below 1.
    float ViewportScale() const;
    float PixelStep() const;
};

}  // namespace tavlin
