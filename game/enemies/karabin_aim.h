#pragma once
// KarabinAim: a soldier's rifle aim, a bone constraint of the enemy's skeleton. While on it
// turns the enemy to face its target and sets the constrained bone's world rotation so the
// rifle points at it: 0 degrees straight ahead at the aim's height, 90 straight above, on
// either facing. Off, it keeps `myBone` disabled and leaves the bone alone.
#include <string>

#include "engine/animation/skeleton_utility_bone.h"
#include "engine/math/quaternion.h"
#include "engine/object/ref.h"
#include "game/characters/bone_follow_constraint.h"
#include "game/core/save_state.h"

namespace tavlin {

class EnemyController;

class KarabinAim : public BoneConstraint, public ISaveState {
public:
    bool active = false;                               // the aim is on
    engine::Ref<EnemyController> owner;                // turned toward the target
    engine::Ref<engine::SkeletonUtilityBone> myBone;   // enabled only while aiming
    engine::Ref<engine::SkeletonUtilityBone> utilBone; // the constrained bone, switched with myBone
    engine::Ref<engine::Transform> target;             // what the rifle points at
    float hg = 0;                                      // the last aim angle, degrees
    engine::Quaternion savedHG;                        // kept in the record only

    template <class V> void Fields(V& v) {
        v("active", active);
        v("owner", owner);
        v("myBone", myBone);
        v("utilBone", utilBone);
        v("target", target);
    }

    engine::SkeletonUtilityBone* UtilBone() const { return utilBone.get(); }
    // Switches both bone components and records it.
    void SetActive(bool value);
    // The aim angle for a target seen along `d` (normalised) by an enemy facing that way.
    static float AimAngle(engine::Vector2 d, bool facingRight);

    // Keys: active, targetID, hg, savedHG. A restore leaves the bone components alone.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

protected:
    void ConstraintUpdate(engine::Skeleton& skeleton) override;
};

}  // namespace tavlin
