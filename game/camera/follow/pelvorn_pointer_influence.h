#pragma once
// PelvornPointerInfluence: pushes the view, easing in, by up to its largest influence on each
// axis, as a one-update influence every update.
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"

namespace tavlin {

class PelvornPointerInfluence : public BasePelvorn, public IPreMover {
public:
    static constexpr const char* ExtensionName = "Pointer Influence";

    float MaxHorizontalInfluence = 3;  // world units
    float MaxVerticalInfluence = 2;
    float InfluenceSmoothness = 0.2f;  // seconds

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("MaxHorizontalInfluence", MaxHorizontalInfluence);
        v("MaxVerticalInfluence", MaxVerticalInfluence);
        v("InfluenceSmoothness", InfluenceSmoothness);
    }

    void Awake() override;
    void PreMove(float deltaTime) override;
    int PrMOrder() const override { return 3000; }
    void OnReset() override { _influence = _velocity = {}; }
    engine::Vector2 influence() const { return _influence; }

private:
    engine::Vector2 _influence, _velocity;
};

// PelvornCameraWindow: the camera stands still while the follow point moves inside a window
// around it, and moves only by what the point pushes past the window's edges.
class PelvornCameraWindow : public BasePelvorn, public IPositionDeltaChanger {
public:
    static constexpr const char* ExtensionName = "Camera Window";

    // x, y: offset in world units from the camera; width, height: shares of the view.
    engine::Rect CameraWindowRect{0, 0, 0.3f, 0.3f};

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("CameraWindowRect", CameraWindowRect);
    }

    void Awake() override;
    engine::Vector3 AdjustDelta(float deltaTime, engine::Vector3 originalDelta) override;
    int PDCOrder() const override { return 0; }
};

}  // namespace tavlin
