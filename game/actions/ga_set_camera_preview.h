#pragma once
// GA_SetCameraPreview: shows the stage's camera preview of a target (first copying the leading
// rig's rows onto the preview camera) or hides it.
#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class GA_SetCameraPreview : public GameplayAction {
public:
    bool setCameraOn = true;           // false hides the preview
    engine::Ref<engine::Transform> target;
    engine::Vector2 offset;            // world units from the target
    bool copyMainCameraLayers = true;  // the leading rig's culling masks first
    float cameraSize = -1;             // the preview's half height; 0 or less keeps the present one
    bool leftSide = true;              // the left picture, else the right

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("setCameraOn", setCameraOn);
        v("target", target);
        v("offset", offset);
        v("copyMainCameraLayers", copyMainCameraLayers);
        v("cameraSize", cameraSize);
        v("leftSide", leftSide);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
