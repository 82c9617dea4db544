#pragma once
// PelvornSpeedBasedZoom: opens the view while the camera travels fast and closes it in while
// the camera slows down or stands, within its zoom limits around the start size.
#include "engine/math/vector3.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"

namespace tavlin {

class PelvornSpeedBasedZoom : public BasePelvorn, public ISizeDeltaChanger {
public:
    static constexpr const char* ExtensionName = "Speed Based Zoom";

    float CamVelocityForZoomOut = 5;  // world units per second
    float CamVelocityForZoomIn = 2;
    float ZoomInSpeed = 1;            // half-height per second at most
    float ZoomOutSpeed = 1;
    float ZoomInSmoothness = 1;       // seconds
    float ZoomOutSmoothness = 1;
    float MaxZoomInAmount = 2;        // the start size over / times these
    float MaxZoomOutAmount = 2;
    float CurrentVelocity = 0;        // of the camera at the last update

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("CamVelocityForZoomOut", CamVelocityForZoomOut);
        v("CamVelocityForZoomIn", CamVelocityForZoomIn);
        v("ZoomInSpeed", ZoomInSpeed);
        v("ZoomOutSpeed", ZoomOutSpeed);
        v("ZoomInSmoothness", ZoomInSmoothness);
        v("ZoomOutSmoothness", ZoomOutSmoothness);
        v("MaxZoomInAmount", MaxZoomInAmount);
        v("MaxZoomOutAmount", MaxZoomOutAmount);
    }

    void Awake() override;
    float AdjustSize(float deltaTime, float originalDelta) override;
    int SDCOrder() const override { return 1000; }
    void OnReset() override;
    float zoomAmount() const { return _zoomAmount; }

private:
    float _startSize = 0, _zoomAmount = 0, _zoomVelocity = 0, _previousHeight = -1;
    engine::Vector3 _previousPosition;
};

}  // namespace tavlin
