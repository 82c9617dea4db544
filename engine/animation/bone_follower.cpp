/*
 * Each late call resolves the animation, gets the bone through the link and copies its pose onto
 * this object's transform. Binding every time lets the link notice a changed name or skeleton.
 */
#include "engine/animation/bone_follower.h"

#include "engine/animation/bone_space.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace engine {

SkeletonAnimation* BoneFollower::Animation() const {
    if (SkeletonAnimation* a = skeletonAnimation.get()) return a;
    return GetComponentInParent<SkeletonAnimation>();
}

void BoneFollower::SetBone(const std::string& name, SkeletonAnimation* animation) {
    boneName = name;
    if (animation) skeletonAnimation = animation;
    Initialize();
}

void BoneFollower::Initialize() {
    // Dropping the binding forces a new lookup; the direct call then places the object at once.
    link_.Unbind();
    LateUpdate();
}

void BoneFollower::LateUpdate() {
    SkeletonAnimation* animation = Animation();
    if (Bone* bone = link_.Bind(animation, boneName, "BoneFollower", *this))
        PlaceOnBone(*animation->transform(), *bone, *transform(), followPosition, followRotation, keepZ);
}

}  // namespace engine
