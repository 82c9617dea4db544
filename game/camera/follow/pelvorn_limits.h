#pragma once
// Two limits on the step the follow camera is about to make: PelvornLimitSpeed caps how fast it
// travels on each screen axis; PelvornLimitDistance keeps the follow point within a share of
// the view from the camera's centre, so a fast target never leaves the screen while the camera
// smooths behind it. Speed runs first (1000), then distance (2000).
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"

namespace tavlin {

class PelvornLimitSpeed : public BasePelvorn, public IPositionDeltaChanger {
public:
    static constexpr const char* ExtensionName = "Limit Speed";

    bool LimitHorizontalSpeed = true;
    float MaxHorizontalSpeed = 2;  // world units per second
    bool LimitVerticalSpeed = true;
    float MaxVerticalSpeed = 2;

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("LimitHorizontalSpeed", LimitHorizontalSpeed);
        v("MaxHorizontalSpeed", MaxHorizontalSpeed);
        v("LimitVerticalSpeed", LimitVerticalSpeed);
        v("MaxVerticalSpeed", MaxVerticalSpeed);
    }

    void Awake() override;
    engine::Vector3 AdjustDelta(float deltaTime, engine::Vector3 originalDelta) override;
    int PDCOrder() const override { return 1000; }
};

class PelvornLimitDistance : public BasePelvorn, public IPositionDeltaChanger {
public:
    static constexpr const char* ExtensionName = "Limit Distance";

    bool LimitHorizontalCameraDistance = true;
    float MaxHorizontalTargetDistance = 0.8f;  // share of half the view width
    bool LimitVerticalCameraDistance = true;
    float MaxVerticalTargetDistance = 0.8f;    // share of half the view height

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("LimitHorizontalCameraDistance", LimitHorizontalCameraDistance);
        v("MaxHorizontalTargetDistance", MaxHorizontalTargetDistance);
        v("LimitVerticalCameraDistance", LimitVerticalCameraDistance);
        v("MaxVerticalTargetDistance", MaxVerticalTargetDistance);
    }

    void Awake() override;
    engine::Vector3 AdjustDelta(float deltaTime, engine::Vector3 originalDelta) override;
    int PDCOrder() const override { return 2000; }
};

}  // namespace tavlin
