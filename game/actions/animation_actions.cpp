/*
 * Carries out small actions on skeletons, animators, time scales and drop shadows. Most finish
 * within PerformedAction and do nothing when their target is missing. Delays, fades and shades
 * start a routine that goes on frame by frame; these routines are static and take a Ref to their
 * action, which they test again after each wait because the action may be destroyed meanwhile.
 * Fades and shades advance only while TavlinGame::gameplayReady() holds, whereas the time scale
 * delays count every frame's scaled time.
 */
#include "game/actions/animation_actions.h"

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/camera/scenery/shadow_cast.h"
#include "game/characters/animation_randomizers.h"
#include "game/characters/animations_container.h"
#include "game/tavlin_game.h"

namespace tavlin {
namespace {

// Uses the container the Animations refers to, or else one on the same object. With neither, the
// result is an empty record, which tests false.
AnimRecord AnimationActionRecord(Animations& anims, std::string_view name) {
    AnimationsContainer* container = anims.container.get();
    if (!container) container = anims.GetComponent<AnimationsContainer>();
    return container ? container->FindByName(name) : AnimRecord{};
}

}  // namespace

void GA_Play_Anim_Other_Track::PerformedAction() {
    engine::GameObject* object = target.get();
    auto* anims = object ? object->GetComponentInChildren<Animations>() : nullptr;
    if (!anims) return;
    // Without a container the request is built from an empty record and is still handed on.
    auto request = std::make_shared<AnimationParams>(AnimationActionRecord(*anims, animationName));
    request->changed = true;
    request->loop = loop;
    anims->InitializeTrackWithTransition(request, track);
}

void GA_Play_Animator::PerformedAction() {
    engine::Animator* animator = target.get();
    if (!animator) return;
    // The animator may have been disabled until this use, so it is enabled before Play is called.
    animator->SetEnabled(true);
    animator->Play(animationName, 0, 0);
}

void GA_Animation_Clear_Tracks::PerformedAction() {
    engine::SkeletonAnimation* skeleton = target.get();
    if (engine::AnimationState* state = skeleton ? skeleton->state() : nullptr) state->ClearTrack(track);
}

void GA_AnimationTimeScale::PerformedAction() { StartRoutine(Delay(this)); }

// Scaled time from the use (its first step within it), so a time scale of 0 holds it forever.
engine::Routine GA_AnimationTimeScale::Delay(engine::Ref<GA_AnimationTimeScale> self) {
    // With a delay of 0.5 and frames of 0.25 s, t starts at 0.25 and waits, then reaches 0.5 and
    // leaves the loop after one wait. A delay of 0 fails the test at once and waits for no frame.
    for (float t = engine::Time::deltaTime(); self && t < self->timeDelay; t += engine::Time::deltaTime())
        co_await engine::WaitForNextFrame{};
    if (!self) co_return;
    // The list and the scale are read after the delay, so changes made during the wait count, and
    // skeletons that have gone are skipped.
    for (const auto& s : self->skeletons)
        if (engine::SkeletonAnimation* skeleton = s.get()) skeleton->timeScale = self->timeScale;
}

void GA_All_Time_Scale::PerformedAction() { StartRoutine(Delay(this)); }

engine::Routine GA_All_Time_Scale::Delay(engine::Ref<GA_All_Time_Scale> self) {
    for (float t = engine::Time::deltaTime(); self && t < self->timeDelay; t += engine::Time::deltaTime())
        co_await engine::WaitForNextFrame{};
    if (self) engine::Time::SetTimeScale(self->timeScale);
}

void GA_Change_Skin::PerformedAction() {
    engine::GameObject* object = target.get();
    if (auto* anims = object ? object->GetComponentInChildren<Animations>() : nullptr) anims->SetSkin(skinName);
}

void GA_Change_Skeleton_Slot::PerformedAction() {
    engine::SkeletonAnimation* animation = target.get();
    engine::Skeleton* skeleton = animation ? animation->skeleton() : nullptr;
    if (!skeleton) return;
    // In this mode SlotName and AttachmentName are ignored: the slot is always "item" and the
    // attachment is built here from the sprite's name.
    if (itemSlot) {
        engine::SpriteAttachment attachment;
        attachment.sprite = spriteForItemSlot;
        attachment.shader = "Spine/Skeleton";
        attachment.premultipliedAlpha = true;
        skeleton->SetSpriteAttachment("item", std::move(attachment));
        return;
    }
    skeleton->SetAttachment(SlotName, AttachmentName);
}

void GA_ChangeUpperBodyAnim::PerformedAction() {
    CharacterControler* child = target.get();
    if (!child) return;
    Animations* anims = child->GetComponentInChildren<Animations>();
    child->upperBodyAnimBind = (anims && !upperBodyAnim.empty()) ? AnimationActionRecord(*anims, upperBodyAnim) : AnimRecord{};
    // A record that was found is only bound to the child; nothing is played here. Track 1 is
    // emptied only when the binding ended up empty.
    if (child->upperBodyAnimBind) return;
    engine::SkeletonAnimation* skeleton = child->skeletonRenderer.get();
    if (engine::AnimationState* state = skeleton ? skeleton->state() : nullptr) {
        state->ClearTrack(1);
        state->SetEmptyAnimation(1, 0);
    }
}

void GA_Skeleton_Fade::PerformedAction() {
    // The lookup replaces target even when it finds nothing, so a caller without a skeleton leaves
    // only the extra renderers to fade.
    if (useObjectThatTriggered) {
        engine::GameObject* caller = objectUsing.get();
        target = caller ? caller->GetComponentInChildren<engine::SkeletonAnimation>() : nullptr;
    }
    engine::SkeletonAnimation* animation = target.get();
    if (animation && animation->skeleton()) {
        startingA = animation->skeleton()->a;
    } else {
        // Without a skeleton the first extra renderer supplies the starting alpha. Only that first
        // entry is looked at: if its renderer has gone, no fade starts. The alpha read here then
        // drives every renderer, whatever its own alpha was.
        engine::SpriteRenderer* first = additionRenderers.empty() ? nullptr : additionRenderers.front().get();
        if (!first) return;  // nothing to fade
        startingA = first->color().a;
    }
    StartRoutine(Fade(this));
}

engine::Routine GA_Skeleton_Fade::Fade(engine::Ref<GA_Skeleton_Fade> self) {
    float f = 0;
    // Negative when fading in: from 0 to 1 it is -1, and subtracting its share below raises the
    // alpha.
    float dif = self->startingA - self->targetAlpha;
    engine::SkeletonAnimation* animation = self->target.get();
    engine::Ref<ShadowCast> shadow = animation ? animation->GetComponentInChildren<ShadowCast>() : nullptr;
    while (self) {
        // Tested before time is added, so the last step paints exactly targetAlpha. A timeToTarget
        // of 0 also ends here and never reaches the division below.
        if (f >= self->timeToTarget) {
            self->Paint(self->targetAlpha);
            co_return;
        }
        // Frames spent waiting here add nothing to f, so the fade resumes where it stopped.
        while (!TavlinGame::gameplayReady()) {
            co_await engine::WaitForNextFrame{};
            if (!self) co_return;
        }
        f += engine::Time::deltaTime();
        // From 1 to 0 over 2 seconds, f = 0.5 gives 0.75. If f overshoots to 2.1 the result is
        // below 0 and is skipped, and the next pass paints the target.
        float a = self->startingA - dif * f / self->timeToTarget;
        // A frame whose alpha falls outside the open range changes nothing.
        if (a > 0 && a < 1) {
            if (ShadowCast* s = shadow.get()) s->maxAlpha = a;
            self->Paint(a);
        }
        co_await engine::WaitForNextFrame{};
    }
}

void GA_Skeleton_Fade::Paint(float a) {
    if (engine::SkeletonAnimation* animation = target.get())
        if (animation->skeleton()) animation->skeleton()->a = a;
    for (const auto& r : additionRenderers)
        if (engine::SpriteRenderer* renderer = r.get()) renderer->SetColor({1, 1, 1, a});
}

void GA_Skeleton_Shade::PerformedAction() {
    if (useObjectThatTriggered) {
        engine::GameObject* caller = objectUsing.get();
        target = caller ? caller->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    }
    engine::SkeletonAnimation* animation = target.get();
    if (animation && animation->skeleton()) {
        startingR = animation->skeleton()->r;
        startingG = animation->skeleton()->g;
        startingB = animation->skeleton()->b;
    }
    StartRoutine(Shade(this));
}

engine::Routine GA_Skeleton_Shade::Shade(engine::Ref<GA_Skeleton_Shade> self) {
    // A time of zero or less leaves the colours as they are and keeps the division below from
    // dividing by zero.
    if (self->timeToTarget <= 0) co_return;
    float f = 0;
    // One difference, taken from red, is subtracted from all three channels, so their spacing is
    // kept. From (1, 0.8, 0.6) with shadeFactor 0.5 it is 0.5; halfway through, 0.25 is taken off
    // each, giving (0.75, 0.55, 0.35).
    float dif = self->startingR - self->shadeFactor;
    while (self && f < self->timeToTarget) {
        // No time is counted while play is held, and the continue has the loop test self again
        // before the action is used.
        if (!TavlinGame::gameplayReady()) {
            co_await engine::WaitForEndOfFrame{};
            continue;
        }
        f += engine::Time::deltaTime();
        float b = dif * f / self->timeToTarget;
        float r = self->startingR - b, g = self->startingG - b, bl = self->startingB - b;
        if (engine::SkeletonAnimation* animation = self->target.get())
            if (engine::Skeleton* skeleton = animation->skeleton()) {
                skeleton->r = r;
                skeleton->g = g;
                skeleton->b = bl;
            }
        // The renderers take the skeleton's computed colour in place of their own but keep their
        // own alpha.
        for (const auto& ref : self->additionRenderers)
            if (engine::SpriteRenderer* renderer = ref.get()) renderer->SetColor({r, g, bl, renderer->color().a});
        co_await engine::WaitForNextFrame{};
    }
}

void GA_SetAnimationMute::PerformedAction() {
    if (Animations* anims = target.get()) anims->SetMute(valueToSet);
}

void GA_Randomizer_Start_Animation::PerformedAction() {
    engine::GameObject* object = target.get();
    if (!object) return;
    for (auto* randomizer : object->GetComponentsInChildren<Animation_Starting_Randomizer>()) randomizer->Play();
}

// Works on the character that triggered the action, not on a configured target; a caller without a
// CharacterControler changes nothing.
void GA_Fade_Shadow::PerformedAction() {
    engine::GameObject* caller = objectUsing.get();
    auto* child = caller ? caller->GetComponent<CharacterControler>() : nullptr;
    if (ShadowCast* shadow = child ? child->shadow.get() : nullptr) shadow->showShadow = false;
}

void GA_FreezeShadow::PerformedAction() {
    CharacterControler* child = target.get();
    if (ShadowCast* shadow = child ? child->shadow.get() : nullptr) shadow->FreezeShadow(freeze);
}

}  // namespace tavlin
