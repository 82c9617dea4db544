/*
 * Builds a skeleton and its animation state from the asset's name, then on each update advances
 * the state, applies it to the bones and works out the world transforms, in that order.
 */
#include "engine/animation/skeleton_graphic.h"

#include "engine/animation/animation_phase.h"
#include "engine/animation/passes.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace engine {

void SkeletonGraphic::Awake() {
    Initialize(false);
    animation_detail::Track(this);
}

void SkeletonGraphic::Initialize(bool overwrite) {
    if (state_ && !overwrite) return;
    if (!animation_detail::CreateSkeleton(skeletonDataAsset, initialSkinName, "SkeletonGraphic on " + name(), skeleton_, state_))
        return;
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    // A zero step applies the starting animation at once, so the bones are posed before time first
    // advances.
    Update(0);
}

void SkeletonGraphic::Update(float dt) {
    if (!state_) return;
    // The local pointers keep both objects alive when a handler re-initialises during the state's
    // update.
    std::shared_ptr<AnimationState> state = state_;
    std::shared_ptr<Skeleton> skeleton = skeleton_;
    state->Update(dt * ClampTimeScale(timeScale));
    if (state != state_) return;  // a handler re-initialised: the new state has posed itself
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

}  // namespace engine
