#pragma once
// Pelvorn: a child's follow camera. `currentCamera` is the leading one, absent before any leads.
// It follows a list of targets; states point a child's entry at a bone during animated moves.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace tavlin {

class Pelvorn : public engine::Behaviour {
public:
    struct CameraTarget {
        engine::Ref<engine::Transform> TargetTransform;  // what the camera follows for this entry
    };

    static inline engine::Ref<Pelvorn> currentCamera;

    engine::Ref<engine::Camera> GameCamera;  // the camera this follow camera drives
    std::vector<CameraTarget> targets;

    template <class V> void Fields(V& v) { v("GameCamera", GameCamera); }

    // The entry whose transform is `t`, else one whose transform lies under `t`; none otherwise.
    CameraTarget* GetCameraTarget(const engine::Transform* t);
    // This camera leads from now on and takes over the previous leader's targets.
    void SetAsLeadingCamera();
    // The view's width and height in world units (zero without a camera).
    engine::Vector2 ScreenSizeInWorldCoordinates() const;
};

}  // namespace tavlin
