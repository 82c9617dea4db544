/*
 * Makes the camera on its object clear to opaque black at the lowest depth with an empty culling
 * mask, or does nothing without a camera.
 */
#include "game/camera/letterbox_camera.h"

#include <limits>

namespace tavlin {

void LetterboxCamera::Awake() {
    letterboxCamera = GetComponent<engine::Camera>();
    engine::Camera* camera = letterboxCamera.get();
    if (!camera) return;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    camera->depth = -std::numeric_limits<float>::max();
    camera->cullingMask = 0;
}

}  // namespace tavlin
