#pragma once
// The light pass: stages that darken the view let lights show through it. A light camera
// renders the lights into a render texture; LightsPP, an image effect on the viewing camera,
// keeps that texture at a 16:9 size that fits the screen and draws the frame through
// "Hidden/LightPass" with the light texture ("_LightsTex") and a background colour
// ("_BackColor"). LightsPPOut fades that colour out across a box zone as the view moves in.
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/texture.h"

namespace tavlin {

class LightsPP : public engine::ImageEffect {
public:
    engine::Color backgroundColor{0, 0, 0, 1};
    std::shared_ptr<engine::RenderTexture> rt;     // the light camera's target; set in code
    engine::Ref<engine::Camera> cam;               // the light camera
    std::string materialName = "Hidden/LightPass";
    engine::Ref<engine::Camera> thisCam;           // the viewing camera

    template <class V> void Fields(V& v) {
        v("backgroundColor", backgroundColor);
        v("cam", cam);
        v("materialName", materialName);
    }

    void Awake() override;
    void Update() override;
    // The pass's values, given just before the frame is drawn.
    void LateUpdate() override;

    // The light texture's size for a screen of w by h pixels: as wide as the screen with a
    // 16:9 height, or, on screens at least twice as wide as high, as high with a 16:9 width.
    struct Size {
        int width = 0, height = 0;
    };
    static Size TextureSize(int w, int h);
};

class LightsPPOut : public engine::Behaviour {
public:
    engine::Ref<LightsPP> lightPP;
    float distance = 0;  // the last measured distance from the zone's right edge

    template <class V> void Fields(V& v) { v("lightPP", lightPP); }

    void Update() override;
};

}  // namespace tavlin
