#pragma once
// BarrierLampAim: one lamp of the camera barrier, a bone constraint of its skeleton. While
// active it turns its bone toward its target child, sweeping at 30 degrees a second from the
// old target to a new one; the bone moves only inside the open window from 90 to 140 degrees.
#include "engine/animation/skeleton_utility_bone.h"
#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "game/characters/bone_follow_constraint.h"

namespace tavlin {

class CharacterControler;

class BarrierLampAim : public BoneConstraint {
public:
    static constexpr float kSweepSpeed = 30;  // degrees per second
    static constexpr float kWindowLow = 90, kWindowHigh = 140;

    bool active = false;
    engine::Ref<engine::SkeletonUtilityBone> myBone;  // enabled while active; its transform is turned
    engine::Ref<CharacterControler> oldTarget;
    engine::Ref<CharacterControler> target;
    float hg = 0;   // degrees toward the target
    float nhg = 0;  // degrees shown while sweeping
    bool zoom = false;

    template <class V> void Fields(V& v) { v("myBone", myBone); }

    // Degrees from the lamp toward the child.
    float AimAngle(const CharacterControler* child) const;
    void targetChange(CharacterControler* child);
    void doAim();
    void DoUpdate();

protected:
    void ConstraintUpdate(engine::Skeleton&) override { DoUpdate(); }

private:
    void Turn(float degrees);
};

}  // namespace tavlin
