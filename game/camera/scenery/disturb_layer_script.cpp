/*
 * Prepares a distortion material before each picture, centred on a followed object or a fixed
 * position.
 */
#include "game/camera/scenery/disturb_layer_script.h"

#include "engine/math/vector4.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace tavlin {

void DisturbLayerScript::Awake() {
    own_ = engine::Material::Create(kShader);
    material = own_;
    cam = GetComponent<engine::Camera>();
}

void DisturbLayerScript::PrepareImage() {
    engine::Camera* camera = cam.get();
    if (scale == 0 || !camera) {
        // Only the active material is cleared; own_ keeps the real one for when the scale changes
        // back.
        material = nullptr;  // the chain copies the picture unchanged
        return;
    }
    engine::Vector2 p = position;
    if (engine::Transform* followed = followedObject.get()) {
        const engine::Vector3 v = camera->WorldToViewportPoint(followed->position());
        // Maps the viewport's 0 to 1 onto -1 to 1, so 0.75 becomes 0.5.
        p = {v.x * 2 - 1, v.y * 2 - 1};
    }
    own_->SetFloat("_Aspect", camera->aspect());
    own_->SetFloat("_Scale", scale);
    own_->SetVector("_Position", engine::Vector4{p.x, -p.y, 0, 0});
    material = own_;
}

}  // namespace tavlin
