#pragma once
// PelvornParallax: background and foreground layers drawn by cameras of their own that move a
// share (Speed) of the main camera's travel from a root point, so nearer and farther rows
// slide against the play plane. Marked objects are placed at wake-up where their layer's
// share puts them.
#include <cstdint>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"
#include "game/camera/follow/camera_utils.h"

namespace tavlin {

struct PelvornParallaxLayer {
    engine::Ref<engine::Camera> ParallaxCamera;
    float Speed = 1;                             // share of the camera's travel
    uint32_t LayerMask = 0;                      // the render layers it draws
    engine::Ref<engine::Transform> CameraTransform;  // its camera's, filled at wake-up

    template <class V> void Fields(V& v) {
        v("ParallaxCamera", ParallaxCamera);
        v("Speed", Speed);
        v("LayerMask", LayerMask);
    }
};

// Marks an object that the parallax places by its layer's share when it wakes.
class PelvornParallaxObject : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
};

class PelvornParallax : public BasePelvorn, public IPostMover {
public:
    static constexpr const char* ExtensionName = "Parallax";

    std::vector<PelvornParallaxLayer> ParallaxLayers;
    bool ParallaxHorizontal = true;
    bool ParallaxVertical = true;
    engine::Vector3 RootPosition;

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("ParallaxLayers", ParallaxLayers);
        v("ParallaxHorizontal", ParallaxHorizontal);
        v("ParallaxVertical", ParallaxVertical);
        v("RootPosition", RootPosition);
    }

    void Awake() override;
    void PostMove(float deltaTime) override;
    int PMOrder() const override { return 1000; }

    // Eases every layer's share, by the camera's steps, to its start share (true) or to 1
    // (false: the layers move with the camera).
    void ToggleParallax(bool value, float duration, EaseType easeType);
    // The layer cameras follow the camera's viewport.
    void SetViewport(engine::Rect rect);
    // The layer whose mask holds that render layer, or -1.
    int LayerOf(int renderLayer) const { return renderLayer >= 0 && renderLayer < 32 ? _layerOfRenderLayer[renderLayer] : -1; }

private:
    void StepToggle(float dt);

    int _layerOfRenderLayer[32];
    std::vector<float> _startSpeeds, _toggleFrom, _toggleTo;
    float _startSize = 0;
    struct Toggle {
        bool active = false;
        float t = 0, duration = 0;
        EaseType ease = EaseType::EaseInOut;
    } _toggle;
};

}  // namespace tavlin
