/*
 * Splits the root bone's movement between pose and object: a hook on the skeleton strips it from
 * the pose, and a handler on the animation's onUpdated turns track 0's delta into a world move of
 * the object. Awake sets up both and OnDestroy undoes both.
 */
#include "engine/animation/skeleton_root_motion.h"

#include "engine/animation/root_motion.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace engine {

void SkeletonRootMotion::Awake() {
    animation_ = GetComponent<SkeletonAnimation>();
    if (!animation_) {
        Log::Error("SkeletonRootMotion on " + name() + ": no SkeletonAnimation on the object");
        return;
    }
    token_ = animation_->onUpdated.Subscribe([this](SkeletonAnimation& a) { Move(a); });
    link_.SetHook([this](Skeleton& s, Bone&) {
        if (!isActiveAndEnabled()) return;
        RootMotion motion;
        // Either flag strips y from the pose, while Move needs useY without killY: with both set,
        // y is neither posed nor moved.
        motion.useY = useY || killY;
        motion.RemoveFromPose(s);
    });
    Bind();
}

void SkeletonRootMotion::OnDestroy() {
    if (animation_ && token_) animation_->onUpdated.Unsubscribe(token_);
    token_ = 0;
    link_.Unbind();
}

void SkeletonRootMotion::Bind() { link_.Bind(animation_.get(), {}, "SkeletonRootMotion", *this); }

void SkeletonRootMotion::Move(SkeletonAnimation& animation) {
    Bind();  // a re-initialised skeleton gets the hook before its next pose
    // Cleared before the early returns, so an update that moves nothing reports zero.
    lastDelta_ = {};
    if (!isActiveAndEnabled()) return;
    const TrackEntry* entry = animation.state() ? animation.state()->GetCurrent(0) : nullptr;
    Skeleton* skeleton = animation.skeleton();
    if (!entry || entry->isEmptyAnimation() || !skeleton) return;
    RootMotion motion;
    motion.useY = useY && !killY;
    motion.scale = scale;
    Vector2 d = motion.Delta(*entry);
    // With ScaleX at -1, a delta of 2 along x enters the object's transform as -2.
    Vector3 world = transform()->TransformVector({d.x * skeleton->ScaleX, d.y * skeleton->ScaleY, 0});
    lastDelta_ = {world.x, world.y};
    if (world.x != 0 || world.y != 0) transform()->SetPosition(transform()->position() + world);
}

}  // namespace engine
