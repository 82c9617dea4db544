#pragma once
// TelescopeCamera: a camera set of its own (far, main and close cameras, and optionally one for
// the chat bubbles) layered like a child's rig, for views away from the follow cameras: the
// telescope pans it by hand, a preview points it at a target with an offset and a size of its
// own, and the endless tile rows measure against it.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace tavlin {

class TelescopeCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cameraFar;         // the three are required
    engine::Ref<engine::Camera> cameraMain;
    engine::Ref<engine::Camera> cameraClose;
    engine::Ref<engine::Camera> cameraChatBubble;  // or none
    float startOrtho = 0;                          // the main size when created
    float lastSize = 0;                            // the main size to return to when switched off
    engine::Ref<engine::Transform> target;         // followed while followTarget
    bool followTarget = false;
    engine::Vector2 currentOffset;                 // world units from the target
    bool syncAspect = true;                        // fit the main view into 16:9 on the first run
    engine::Vector2 worldSize;                     // the main view's world width and height at the first run
    engine::Vector3 velocity;                      // of the follow damping

    template <class V> void Fields(V& v) {
        v("cameraFar", cameraFar);
        v("cameraMain", cameraMain);
        v("cameraClose", cameraClose);
        v("cameraChatBubble", cameraChatBubble);
        v("target", target);
        v("followTarget", followTarget);
        v("currentOffset", currentOffset);
        v("syncAspect", syncAspect);
    }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // On: remembers the main size, takes `cameraSize` when it is above 0 and follows with
    // `offset`; off: the size remembered at the last switch-on comes back. Either way every
    // camera of the set follows `value`, and a given target replaces the followed one.
    void SetCamera(bool value, engine::Vector2 offset, float cameraSize, engine::Transform* newTarget);
    // One damping step toward the target's position plus the offset, keeping the set's own z;
    // the smoothing time is the frame time times `dump`.
    void FollowTarget(engine::Transform* followed, engine::Vector2 offset, float dump);
    void SyncCameras();
    // The main view as the largest centred 16:9 box of the screen.
    void UpdateCameraAspect();
};

}  // namespace tavlin
