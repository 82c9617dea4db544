/*
 * Copies the parent camera's size to mycamera each frame and puts its render texture back when it
 * differs; it does nothing while either camera is missing.
 */
#include "game/camera/camera_render_reset_fix.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace tavlin {

void cameraRenderResetFix::Start() {
    engine::Transform* parent = transform()->parent();
    parentCam = parent ? parent->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

void cameraRenderResetFix::Update() {
    engine::Camera* own = mycamera.get();
    engine::Camera* parent = parentCam.get();
    if (!own || !parent) return;
    own->orthographicSize = parent->orthographicSize;
    if (own->targetTexture != r) own->targetTexture = r;
}

}  // namespace tavlin
