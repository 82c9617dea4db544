#pragma once
// PelvornZoomToFitTargets: zooms out when the targets spread past the outer border of the view
// and in when they gather inside the inner one, within its zoom limits.
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"

namespace tavlin {

class PelvornZoomToFitTargets : public BasePelvorn, public ISizeOverrider {
public:
    static constexpr const char* ExtensionName = "Zoom To Fit";

    float ZoomOutBorder = 0.6f;   // shares of the view
    float ZoomInBorder = 0.4f;
    float ZoomInSmoothness = 2;   // seconds
    float ZoomOutSmoothness = 1;
    float MaxZoomInAmount = 2;    // the start size over / times these
    float MaxZoomOutAmount = 4;
    bool DisableWhenOneTarget = true;

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("ZoomOutBorder", ZoomOutBorder);
        v("ZoomInBorder", ZoomInBorder);
        v("ZoomInSmoothness", ZoomInSmoothness);
        v("ZoomOutSmoothness", ZoomOutSmoothness);
        v("MaxZoomInAmount", MaxZoomInAmount);
        v("MaxZoomOutAmount", MaxZoomOutAmount);
        v("DisableWhenOneTarget", DisableWhenOneTarget);
    }

    void Awake() override;
    float OverrideSize(float deltaTime, float originalSize) override;
    int SOOrder() const override { return 0; }
    float goal() const { return _goal; }

private:
    float _startSize = 0, _goal = 0, _velocity = 0, _previousHeight = -1;
};

}  // namespace tavlin
