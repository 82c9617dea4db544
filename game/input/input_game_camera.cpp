/*
 * Keeps one persistent camera aligned with the leading close camera. Awake decides which instance
 * survives, Start finds its own camera, and Update copies the view.
 */
#include "game/input/input_game_camera.h"

#include "engine/engine.h"
#include "engine/math/mathf.h"

namespace tavlin {

void InputGameCamera::Awake() {
    static const bool resetHookAdded = [] {
        engine::Engine::AddResetHook("InputGameCamera", [] { instance_ = nullptr; });
        return true;
    }();
    (void)resetHookAdded;

    if (Instance()) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void InputGameCamera::Start() { _camera = GetComponent<engine::Camera>(); }

void InputGameCamera::Update() {
    // A null answer keeps the last close camera, so following continues while no rig leads.
    if (closeCameraSource_)
        if (engine::Camera* close = closeCameraSource_(); close && close != _originalCamera.get())
            _originalCamera = close;
    engine::Camera* original = _originalCamera.get();
    engine::Camera* own = _camera.get();
    if (!original || !own) return;
    own->transform()->SetPosition(original->transform()->position());
    // A field of view of 60 degrees gives 2 * tan(30 degrees), about 1.155.
    own->orthographicSize = 2 * engine::Mathf::Tan(original->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
}

}  // namespace tavlin
