/*
 * Builds, measures and plays the animation parts of a climb, and moves the child by tween where
 * the animation does not. A state makes its requests by tags once and may keep a null one, since
 * the play functions accept it. The jump and end parts both go through PlayMovePart, and its
 * result tells the caller whether to wait for a finish callback. They share one tween id owned by
 * the caller, so a new movement replaces the previous one.
 */
#include "game/character_states/ladder_moves.h"

#include "engine/animation/skeleton.h"
#include "engine/animation/tweens.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/animation/skeleton_root_motion.h"
#include "game/camera/follow_camera_links.h"
#include "game/camera/pelvorn.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"

namespace tavlin {

AnimationRequest LadderRequest(const CharacterControler& c, std::initializer_list<TagRef> tags, LadderAnim how) {
    AnimRecord record = FindTagged(c, tags);
    if (!record) return nullptr;
    auto r = std::make_shared<AnimationParams>(std::move(record));
    r->loop = how.loop;
    r->transitive = how.transitive;
    r->useZeroMixTime = how.zeroMix;
    r->endOnHip = how.endOnHip;
    return r;
}

// Drops the outcome, so it suits poses that nothing waits for; PlayMovePart reports it.
void PlayLadder(CharacterControler& c, const AnimationRequest& request) {
    if (request && c.animator) c.animator->SetAnimation(request);
}

// The camera target is looked up by the transform being replaced: the child when turning on, the
// hip bone when turning off. Without a camera, animator or hip bone nothing changes.
void AimCameraAtHip(CharacterControler& c, bool on) {
    Pelvorn* cam = Pelvorn::currentCamera.get();
    Animations* animator = c.animator.get();
    if (!cam || !animator || !animator->hipBone) return;
    engine::Transform* from = on ? c.transform() : animator->hipBone;
    if (Pelvorn::CameraTarget* target = cam->GetCameraTarget(from))
        target->TargetTransform = on ? animator->hipBone : c.transform();
}

void ShowLadderShadow(CharacterControler& c, bool show) {
    if (c.shadow) c.shadow->showShadow = show;
}

float AnimationLength(const CharacterControler& c, const AnimationRequest& request) {
    if (!request || !request->data()) return 0;
    engine::SkeletonAnimation* skeleton = c.skeletonRenderer.get();
    if (!skeleton && c.animator) skeleton = c.animator->GetComponent<engine::SkeletonAnimation>();
    if (!skeleton || !skeleton->skeleton()) return 0;
    const engine::Animation* clip = skeleton->skeleton()->data().FindAnimation(request->data()->animationName);
    return clip ? clip->duration : 0;
}

bool PlayMovePart(CharacterControler& c, const AnimationRequest& request) {
    // The length is tested before SetAnimation, so a clip that could not finish is not started.
    if (!request || !c.animator || AnimationLength(c, request) <= 0) return false;
    return c.animator->SetAnimation(request).has_value();
}

bool HasRootMotion(const CharacterControler& c) { return c.animator && c.animator->rootMotion; }

void KillMoveTween(engine::TweenId& move) {
    if (move) engine::tweens::Runner().Kill(move);
    // Zero means no tween, which makes a repeated kill harmless.
    move = 0;
}

namespace {
void LadderMovesTween(engine::Transform* t, engine::Vector3 to, float seconds, engine::TweenId& move) {
    engine::TweenOptions options;
    options.duration = seconds;
    options.ease = engine::EaseType::linear;
    // The old tween goes first, or two would pull the same transform.
    KillMoveTween(move);
    move = engine::tweens::MoveTo(t, to, options);
}
}  // namespace

bool PlayJumpPart(CharacterControler& c, const AnimationRequest& jump, engine::Vector3 to, float slowDown,
                  engine::TweenId& move) {
    const float length = AnimationLength(c, jump);
    if (!PlayMovePart(c, jump)) {
        c.transform()->SetPosition(to);
        return false;
    }
    // Clip and tween must end together: a 0.8 s clip with slowDown 2 plays at scale 0.5 and the
    // tween takes 1.6 s. slowDown must be above 0.
    if (c.animator) c.animator->SetAnimationsTimeScale(1 / slowDown);
    LadderMovesTween(c.transform(), to, length * slowDown, move);
    return true;
}

bool PlayEndPart(CharacterControler& c, const AnimationRequest& end, engine::Vector3 target, bool endMoves,
                 engine::TweenId& move) {
    // Undoes the jump part's slowdown, even if the end part then does not play.
    if (c.animator) c.animator->SetAnimationsTimeScale(1);
    if (!PlayMovePart(c, end)) {
        c.transform()->SetPosition(target);
        return false;
    }
    // Without root motion nothing would carry the end part's movement: a tween does.
    if (!HasRootMotion(c) && endMoves) LadderMovesTween(c.transform(), target, AnimationLength(c, end), move);
    return true;
}

}  // namespace tavlin
