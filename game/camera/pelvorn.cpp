#include "game/camera/pelvorn.h"

namespace tavlin {

Pelvorn::CameraTarget* Pelvorn::GetCameraTarget(const engine::Transform* t) {
    if (!t) return nullptr;
    for (CameraTarget& target : targets)
        if (target.TargetTransform.get() == t) return &target;
    for (CameraTarget& target : targets)
        if (engine::Transform* own = target.TargetTransform.get(); own && own->IsChildOf(t)) return &target;
    return nullptr;
}

void Pelvorn::SetAsLeadingCamera() {
    Pelvorn* previous = currentCamera.get();
    if (previous == this) return;
    if (previous) targets = previous->targets;
    currentCamera = this;
}

engine::Vector2 Pelvorn::ScreenSizeInWorldCoordinates() const {
    engine::Camera* camera = GameCamera.get();
    if (!camera) return {0, 0};
    const float height = camera->orthographicSize * 2;
    return {height * camera->aspect(), height};
}

}  // namespace tavlin
