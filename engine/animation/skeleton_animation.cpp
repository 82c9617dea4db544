/*
 * Ties a skeleton and its animation state to a game object's life and frame. Awake builds both
 * through Initialize, which sets the flips, starts the opening animation and poses once. After
 * that, Update advances the state, poses unless culled, then raises onUpdated. Handlers may
 * re-initialise in the middle of an update, so the methods work on local shared pointers and
 * compare them with the members afterwards.
 */
#include "engine/animation/skeleton_animation.h"

#include <utility>

#include "engine/animation/animation_phase.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void SkeletonAnimation::Awake() {
    Initialize(false);
    animation_detail::Track(this);
}

void SkeletonAnimation::OnEnable() {
    if (stepper_) stepper_->OnSkeletonEnabled(*this);
}

void SkeletonAnimation::OnDisable() {
    if (stepper_) stepper_->OnSkeletonDisabled(*this);
}

void SkeletonAnimation::OnDestroy() {
    // The member is cleared before the call, so stepper() already returns null while the stepper
    // handles the destruction.
    if (SkeletonStepper* s = std::exchange(stepper_, nullptr)) s->OnSkeletonDestroyed(*this);
}

void SkeletonAnimation::SetStepper(SkeletonStepper* stepper) {
    stepper_ = stepper;
    if (stepper_ && isActiveAndEnabled()) stepper_->OnSkeletonEnabled(*this);
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (state_ && !overwrite) return;
    if (!animation_detail::CreateSkeleton(skeletonDataAsset, initialSkinName, "SkeletonAnimation on " + name(), skeleton_, state_))
        return;
    // A flip is a negative root scale: initialFlipX alone gives (-1, 1), mirroring the figure left
    // to right.
    skeleton_->ScaleX = initialFlipX ? -1.f : 1.f;
    skeleton_->ScaleY = initialFlipY ? -1.f : 1.f;
    if (!AnimationName.empty()) state_->SetAnimation(0, AnimationName, loop);
    RefreshPose();
}

void SkeletonAnimation::Update(float dt) {
    if (!state_) return;
    std::shared_ptr<AnimationState> state = state_;
    state->Update(dt * timeScale);
    if (state != state_) return;  // a handler re-initialised: the new state has posed itself
    if (!Culled()) Pose();
    onUpdated.Raise(*this);
}

void SkeletonAnimation::RefreshPose() {
    if (!state_) return;
    std::shared_ptr<AnimationState> state = state_;
    // A step of zero moves no time but can still run handlers, hence the same check as in Update
    // before posing.
    state->Update(0);
    if (state == state_) Pose();
}

void SkeletonAnimation::Pose() {
    std::shared_ptr<AnimationState> state = state_;
    std::shared_ptr<Skeleton> skeleton = skeleton_;
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    // The renderer's box follows the figure as posed (skeleton space is the object's own).
    Vector2 mn, mx;
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer && skeleton->RegionBounds(mn, mx))
        renderer->SetLocalBounds(Bounds::FromMinMax({mn.x, mn.y, 0}, {mx.x, mx.y, 0}));
}

bool SkeletonAnimation::Culled() const {
    // Without a MeshRenderer nothing is ever culled.
    if (updateWhenInvisible) return false;
    const auto* renderer = GetComponent<MeshRenderer>();
    return renderer && !renderer->isVisible();
}

void SkeletonAnimation::OnBecameVisible() {
    // Visibility is decided after the animation phase: catch up now rather than a frame late.
    if (!updateWhenInvisible && state_) Pose();
}

}  // namespace engine
