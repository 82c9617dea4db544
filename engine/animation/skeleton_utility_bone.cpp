/*
 * Copies a pose between an object and a bone in the direction that mode picks: LateUpdate places
 * the object on the bone, while the hook given to the link writes the object's pose into the bone.
 * Both work through the transform of the SkeletonAnimation found among the parents.
 */
#include "engine/animation/skeleton_utility_bone.h"

#include "engine/animation/bone_space.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace engine {

void SkeletonUtilityBone::Awake() {
    link_.SetHook([this](Skeleton& s, Bone& b) { Override(s, b); });
    Initialize();
}

void SkeletonUtilityBone::Initialize() {
    link_.Unbind();
    animation_ = GetComponentInParent<SkeletonAnimation>();
    Bind();
}

Bone* SkeletonUtilityBone::Bind() {
    // Searches again while none is found, so an object parented under a skeleton after Awake still
    // binds.
    if (!animation_) animation_ = GetComponentInParent<SkeletonAnimation>();
    return link_.Bind(animation_.get(), targetBoneName(), "SkeletonUtilityBone", *this);
}

void SkeletonUtilityBone::LateUpdate() {
    if (mode != BoneUtilityMode::Follow) return;
    if (Bone* bone = Bind()) PlaceOnBone(*animation_->transform(), *bone, *transform(), position, rotation, keepZ);
}

void SkeletonUtilityBone::Override(Skeleton& skeleton, Bone& bone) {
    if (mode != BoneUtilityMode::Override || !isActiveAndEnabled() || !animation_) return;
    // The parent's world pose from this update's local values, so the conversion is current.
    if (bone.parent()) skeleton.UpdateWorldTransform();
    SetBoneFromTransform(*animation_->transform(), skeleton, bone, *transform(), position, rotation);
}

}  // namespace engine
