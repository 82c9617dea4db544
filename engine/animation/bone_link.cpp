/*
 * Caches a bone looked up by name and ties an optional hook to the skeleton that owns it. Bind
 * either returns the cached result or unbinds and looks again, so a hook sits on one skeleton at a
 * time.
 */
#include "engine/animation/bone_link.h"

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"

namespace engine {

Bone* BoneLink::Bind(SkeletonAnimation* animation, const std::string& boneName, const char* kind,
                     const Component& owner) {
    Skeleton* now = animation ? animation->skeleton() : nullptr;
    // A failed lookup is cached too, as a null bone. The expiry test matters because a new
    // skeleton may reuse the old address.
    if (bound_ && !skeleton_.expired() && now == raw_ && animation_.get() == animation && boneName == name_)
        return bone_;
    Unbind();
    if (!now) return nullptr;
    animation_ = animation;
    skeleton_ = animation->skeletonHandle();
    raw_ = now;
    name_ = boneName;
    bound_ = true;
    if (boneName.empty()) {
        bone_ = now->rootBone();
    } else if (int i = now->data().FindBoneIndex(boneName); i >= 0) {
        bone_ = &now->bones()[static_cast<size_t>(i)];
    } else {
        Log::Error(std::string(kind) + " on " + owner.name() + ": skeleton " + now->data().name() + " has no bone \"" + boneName + "\"");
    }
    // The hook is registered only here, so SetHook must come before Bind.
    if (bone_ && hook_) {
        Bone* bone = bone_;
        token_ = now->AddUpdateHook([this, bone](Skeleton& s) {
            if (hook_) hook_(s, *bone);
        });
    }
    return bone_;
}

void BoneLink::Unbind() {
    if (auto s = skeleton_.lock(); s && token_) s->RemoveUpdateHook(token_);
    token_ = 0;
    skeleton_.reset();
    raw_ = nullptr;
    bone_ = nullptr;
    bound_ = false;
    animation_ = nullptr;
}

}  // namespace engine
