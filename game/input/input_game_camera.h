#pragma once
// InputGameCamera: the persistent camera that touch rays start from. It follows the close
// camera of the leading camera rig: its position, and an orthographic size of
// 2 * tan(half the close camera's vertical field of view). The camera rigs tell it which close
// camera leads through SetLeadingCloseCameraSource; until then it stays where it is.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"

namespace tavlin {

class InputGameCamera : public engine::Behaviour {
public:
    using CloseCameraSource = engine::Camera* (*)();

    static InputGameCamera* Instance() { return instance_.get(); }
    engine::Camera* Camera() const { return _camera.get(); }
    engine::Camera* originalCamera() const { return _originalCamera.get(); }

    // The close camera of the leading rig, or null while no rig leads.
    static void SetLeadingCloseCameraSource(CloseCameraSource source) { closeCameraSource_ = source; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Camera> _originalCamera;

    static inline engine::Ref<InputGameCamera> instance_;
    static inline CloseCameraSource closeCameraSource_ = nullptr;
};

}  // namespace tavlin
