#pragma once
// cameraRenderResetFix: holds a secondary camera under a parent camera on the parent's size and
// on its own render texture, which a resize of the screen or a rig set-up may take from it.
#include <memory>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace tavlin {

class cameraRenderResetFix : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mycamera;
    std::shared_ptr<engine::RenderTexture> r;  // the texture it renders into; set in code
    engine::Ref<engine::Camera> parentCam;     // the camera on the parent object

    template <class V> void Fields(V& v) { v("mycamera", mycamera); }

    void Start() override;
    void Update() override;
};

}  // namespace tavlin
