#pragma once
// DisturbLayerScript: a full-screen distortion around a followed object, drawn after the camera
// it sits on. A `scale` of 0 leaves the picture as it is.
#include <memory>

#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"

namespace tavlin {

class DisturbLayerScript : public engine::ImageEffect {
public:
    static constexpr const char* kShader = "Hidden/DisturbLayer";

    float scale = 1;
    engine::Vector2 position;  // the centre used while nothing is followed, -1..1 of the screen
    engine::Ref<engine::Transform> followedObject;
    engine::Ref<engine::Camera> cam;

    template <class V> void Fields(V& v) {
        v("scale", scale);
        v("position", position);
        v("followedObject", followedObject);
    }

    // Sets the material up for the camera's next picture (or passes the picture through).
    void PrepareImage();

    void Awake() override;
    void LateUpdate() override { PrepareImage(); }

private:
    std::shared_ptr<engine::Material> own_;
};

}  // namespace tavlin
