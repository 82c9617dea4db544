/*
 * Moves and sizes each layer's camera by that layer's share of the main camera's travel and size
 * change. Awake maps render layers to parallax layers, places the marked objects, records the
 * start speeds and size, and then registers for PostMove. PostMove first advances a running
 * toggle, so the speeds it changes already count in the same step. ToggleParallax relies on the
 * start speeds and buffers that Awake fills.
 */
#include "game/camera/follow/pelvorn_parallax.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/object/game_object.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

void PelvornParallax::Awake() {
    // Filled before any early return, so that LayerOf answers -1 even when the setup below does
    // not run.
    for (int& layer : _layerOfRenderLayer) layer = -1;
    BasePelvorn::Awake();
    Pelvorn* camera = pelvorn.get();
    if (!camera || !engine::Application::isPlaying()) return;
    engine::Camera* view = camera->GameCamera.get();
    if (!view || !view->orthographic) {
        // The layers are scaled through orthographicSize, so a view that is not orthographic
        // switches the extension off.
        SetEnabled(false);
        return;
    }
    for (int renderLayer = 0; renderLayer < 32; ++renderLayer)
        for (size_t i = 0; i < ParallaxLayers.size(); ++i)
            if (ParallaxLayers[i].LayerMask & (1u << renderLayer)) {
                // The first layer in the list wins when several masks hold the same render layer.
                _layerOfRenderLayer[renderLayer] = static_cast<int>(i);
                break;
            }
    for (PelvornParallaxObject* marked : engine::FindObjectsOfType<PelvornParallaxObject>()) {
        const int layer = LayerOf(marked->gameObject()->layer());
        if (layer < 0) continue;
        engine::Transform* t = marked->transform();
        const engine::Vector3 p = t->position();
        const float speed = ParallaxLayers[static_cast<size_t>(layer)].Speed;
        // With the root at 0 and a speed of 0.5, an object authored at 10 is placed at 5. Depth is
        // kept.
        t->SetPosition(axis.VectorHVD(axis.H(RootPosition) + (axis.H(p) - axis.H(RootPosition)) * speed,
                                      axis.V(RootPosition) + (axis.V(p) - axis.V(RootPosition)) * speed, axis.D(p)));
    }
    _startSpeeds.clear();
    for (PelvornParallaxLayer& layer : ParallaxLayers) {
        if (engine::Camera* c = layer.ParallaxCamera.get()) layer.CameraTransform = c->transform();
        _startSpeeds.push_back(layer.Speed);
    }
    // Sized with _startSpeeds, because ToggleParallax writes to both by the same index.
    _toggleFrom.resize(ParallaxLayers.size());
    _toggleTo.resize(ParallaxLayers.size());
    _startSize = view->orthographicSize;
    camera->AddPostMover(this, this);
}

void PelvornParallax::PostMove(float dt) {
    Pelvorn* camera = pelvorn.get();
    engine::Camera* view = camera ? camera->GameCamera.get() : nullptr;
    if (!enabled() || !view) return;
    StepToggle(dt);
    const engine::Vector3 p = camera->transform()->position();
    const float h = axis.H(p) - axis.H(RootPosition), v = axis.V(p) - axis.V(RootPosition);
    for (PelvornParallaxLayer& layer : ParallaxLayers) {
        engine::Transform* t = layer.CameraTransform.get();
        if (!t) continue;
        // An axis with parallax off takes the full travel, so the layer stays level with the main
        // camera there.
        t->SetPosition(axis.VectorHVD(axis.H(RootPosition) + (ParallaxHorizontal ? h * layer.Speed : h),
                                      axis.V(RootPosition) + (ParallaxVertical ? v * layer.Speed : v), axis.D(p)));
        // Size changes are shared out too: from a start size of 5 to 7, a layer of speed 0.5 goes
        // to 6.
        if (engine::Camera* c = layer.ParallaxCamera.get())
            c->orthographicSize = _startSize + (view->orthographicSize - _startSize) * layer.Speed;
    }
}

void PelvornParallax::ToggleParallax(bool value, float duration, EaseType easeType) {
    const size_t n = std::min(ParallaxLayers.size(), _startSpeeds.size());
    for (size_t i = 0; i < n; ++i) {
        // Starts from the current speed, so a toggle made during another one carries on without a
        // jump.
        _toggleFrom[i] = ParallaxLayers[i].Speed;
        _toggleTo[i] = value ? _startSpeeds[i] : 1.f;
    }
    _toggle = {true, 0, duration, easeType};
    // No time to ease over: the end shares at once.
    if (!(duration > 0)) StepToggle(0);
}

void PelvornParallax::StepToggle(float dt) {
    if (!_toggle.active) return;
    // Progress runs from 0 to 1 as a share of the duration. Without a positive duration it is
    // complete at once, which also avoids dividing by zero.
    _toggle.t = _toggle.duration > 0 ? _toggle.t + dt / _toggle.duration : 1.f;
    const bool done = _toggle.t >= 1;
    const size_t n = std::min({ParallaxLayers.size(), _toggleFrom.size(), _toggleTo.size()});
    for (size_t i = 0; i < n; ++i)
        ParallaxLayers[i].Speed = done ? _toggleTo[i] : Utils::EaseFromTo(_toggleFrom[i], _toggleTo[i], _toggle.t, _toggle.ease);
    if (done) _toggle.active = false;
}

void PelvornParallax::SetViewport(engine::Rect rect) {
    for (PelvornParallaxLayer& layer : ParallaxLayers)
        if (engine::Camera* c = layer.ParallaxCamera.get()) c->rect = rect;
}

}  // namespace tavlin
