/*
 * Sizes the light texture and sets the colour that darkens the view. LightsPP::Update matches the
 * light camera's zoom to the viewing camera and rebuilds the texture when its computed size
 * changes; LateUpdate then hands texture and colour to the material. LightsPPOut writes only the
 * alpha of that shared colour, from its own Update.
 */
#include "game/camera/scenery/lights_pp.h"

#include <cmath>
#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/object/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"

namespace tavlin {

LightsPP::Size LightsPP::TextureSize(int w, int h) {
    constexpr float kLightsWide = 1.7777778f;
    // Integer division, so h must not be zero. 1920 by 1080 gives 1 and keeps the width: 1920 by
    // 1080. 3440 by 1440 gives 2 and keeps the height: 2560 by 1440.
    if (w / h < 2) return {w, static_cast<int>(static_cast<float>(w) / kLightsWide)};
    return {static_cast<int>(static_cast<float>(h) * kLightsWide), h};
}

void LightsPP::Awake() {
    material = engine::Material::Create(materialName);
    thisCam = GetComponent<engine::Camera>();
}

void LightsPP::Update() {
    engine::Camera* light = cam.get();
    if (!light) return;
    if (engine::Camera* own = thisCam.get()) light->orthographicSize = own->orthographicSize;
    const int w = engine::Application::screenWidth(), h = engine::Application::screenHeight();
    // A screen without pixels has no size to fit.
    if (w <= 0 || h <= 0 || !rt) return;
    const Size size = TextureSize(w, h);
    if (rt->width() == size.width && rt->height() == size.height) return;
    rt->Release();
    rt->Resize(size.width, size.height);
    rt->Create();
}

void LightsPP::LateUpdate() {
    if (!material) return;
    material->SetTexture("_LightsTex", rt);
    material->SetColor("_BackColor", backgroundColor);
}

void LightsPPOut::Update() {
    LightsPP* pass = lightPP.get();
    auto* box = GetComponent<engine::BoxCollider2D>();
    if (!pass || !box) return;
    // The absolute scale keeps the width positive when the object is mirrored.
    const float W = box->size().x * std::fabs(transform()->lossyScale().x);
    distance = (transform()->position().x + W / 2) - pass->transform()->position().x;
    // With the zone centred at x 10 and 4 wide, the right edge is 12: a view at 9 gives 3 / 4 =
    // 0.75, one at 11 gives 0.25. Outside the zone the last alpha stays. A zero width fails this
    // test too, so the division below never sees it.
    if (!(distance > 0 && distance < W)) return;
    pass->backgroundColor.a = distance / W;
    char text[32];
    std::snprintf(text, sizeof text, "%g", pass->backgroundColor.a);
    engine::Log::Info(text);
}

}  // namespace tavlin
