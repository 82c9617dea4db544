#pragma once
// BoneFollow: keeps one bone of a child's skeleton on a named bone of the other child's
// skeleton (plus an offset) while active; inactive, the bone is left to the animation.
#include <string>

#include "engine/animation/skeleton_utility_bone.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/characters/bone_follow_constraint.h"

namespace tavlin {

class CharacterControler;

class BoneFollow : public BoneConstraint {
public:
    bool active = false;
    engine::Ref<engine::SkeletonUtilityBone> myBone;     // the bone moved
    engine::Ref<engine::SkeletonUtilityBone> otherBone;  // found on the other child when it first runs
    engine::Ref<CharacterControler> owner;               // authored: the child this skeleton belongs to
    std::string otherBoneName;                           // the other child's bone object to follow
    engine::Vector3 offset;                              // added to the other bone's position

    template <class V>
    void Fields(V& v) {
        v("active", active);
        v("myBone", myBone);
        v("owner", owner);
        v("otherBoneName", otherBoneName);
        v("offset", offset);
    }

    void Start() override;

protected:
    void ConstraintUpdate(engine::Skeleton& skeleton) override;

private:
    engine::Routine FindOtherBone();
};

}  // namespace tavlin
