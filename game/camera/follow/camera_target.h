#pragma once
// CameraTarget: one thing the follow camera follows, with its own weights per screen axis and
// an offset. A target whose object is gone keeps reporting where it was last seen.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/core/save_state.h"

namespace tavlin {

class CharacterControler;

struct CameraTarget : ISaveState {
    engine::Ref<engine::Transform> TargetTransform;  // the object followed
    engine::Ref<CharacterControler> controler;       // the child this target belongs to, or none
    float TargetInfluenceH = 1;                      // weight on the horizontal axis
    float TargetInfluenceV = 1;                      // weight on the vertical axis
    engine::Vector2 TargetOffset;                    // world units added to the position
    engine::Vector3 _targetPosition;                 // the last known position

    // The object's world position while it exists (remembered), else the remembered one.
    engine::Vector3 TargetPosition() {
        if (engine::Transform* t = TargetTransform.get()) _targetPosition = t->position();
        return _targetPosition;
    }
    void TargetInfluence(float value) { TargetInfluenceH = TargetInfluenceV = value; }

    // Authored where an extension keeps targets of its own (the rails).
    template <class V> void Fields(V& v) {
        v("TargetTransform", TargetTransform);
        v("TargetInfluenceH", TargetInfluenceH);
        v("TargetInfluenceV", TargetInfluenceV);
        v("TargetOffset", TargetOffset);
    }

    // The record "CameraTargetSaveParams": last position, weights and the two references (the
    // offset is not kept). A reference that no longer resolves reads as none.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

// Targets are shared by reference: two cameras may hold one list, and routines that fade a
// target's weights keep the target they started on.
using CameraTargetList = std::vector<std::shared_ptr<CameraTarget>>;

}  // namespace tavlin
