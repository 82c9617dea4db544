/*
 * Gives the hiding states their shared steps: fading a child, delaying a call, playing tagged
 * animations and choosing a state when hiding is impossible. The fade and the delayed call are
 * routines that wait across frames, while the rest finishes within the call. PlayHidingTags takes
 * a callback and sees to it that a missing or refused animation still calls it; PlayHidingTag has
 * none and stays silent.
 */
#include "game/character_states/hiding_steps.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/scenery/shadow_cast.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/minigames/light_generator.h"

namespace tavlin {

namespace {

void HidingSetSkeletonAlpha(engine::SkeletonAnimation* s, float a) {
    if (engine::Skeleton* skeleton = s ? s->skeleton() : nullptr) skeleton->a = a;
}

}  // namespace

float HidingFadeAlpha(float elapsed, float timeToTarget, float startingA, float targetAlpha) {
    // Returning early keeps the division below from meeting a zero duration.
    if (timeToTarget <= 0) return targetAlpha;
    // Going from 0 to 1 over 0.5 seconds, 0.25 seconds give 0 - (0 - 1) * 0.25 / 0.5 = 0.5. The
    // result is not clamped: 0.6 seconds give 1.2.
    return startingA - (startingA - targetAlpha) * elapsed / timeToTarget;
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
engine::Routine HidingFade(float after, engine::Ref<engine::SkeletonAnimation> target, float timeToTarget,
                           float startingA, float targetAlpha, HidingRenderers additionalRenderers) {
    if (after > 0) co_await engine::WaitForSeconds{after};
    float elapsed = 0;
    while (elapsed < timeToTarget) {
        // Time is added before the alpha is worked out, so the first frame already moves away from
        // startingA and the last one can pass the end.
        elapsed += engine::Time::deltaTime();
        const float a = HidingFadeAlpha(elapsed, timeToTarget, startingA, targetAlpha);
        if (a > 0 && a < 1) HidingSetSkeletonAlpha(target.get(), a);
        for (const engine::Ref<engine::SpriteRenderer>& r : additionalRenderers) {
            // Each ref is resolved anew every frame, so a renderer that is gone by then is
            // skipped.
            if (engine::SpriteRenderer* sprite = r.get()) {
                engine::Color c = sprite->color();
                c.a = a;
                sprite->SetColor(c);
            }
        }
        co_await engine::WaitForNextFrame{};
    }
    // The loop leaves out skeleton values of 0, 1 and beyond, so the exact end value is set here.
    // With a duration of 0 the loop does not run and this is the skeleton's only change.
    HidingSetSkeletonAlpha(target.get(), targetAlpha);
}

engine::Routine HidingFireWithDelay(float delay, std::function<void()> a) {
    // A delay of 0 or less adds no wait.
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    if (a) a();
}

HidingRenderers HidingSpritesOf(CharacterControler& c) {
    std::vector<engine::SpriteRenderer*> found;
    c.gameObject()->GetComponentsInChildren(found, true);
    return HidingRenderers(found.begin(), found.end());
}

void PlayHidingTags(Animations* on, std::initializer_list<TagRef> tags, const std::string& who,
                    std::function<void()> onFinish, bool loop, bool force, bool transitive) {
    // A null `on`, a missing container and a missing record all end in the branch below. Past it,
    // `on` is known to be set.
    AnimationsContainer* container = on ? on->container.get() : nullptr;
    AnimRecord record = container ? container->FindByTags(tags) : nullptr;
    if (!record) {
        engine::Log::Warning("No hiding animation for " + who + ": counted as ended");
        if (onFinish) onFinish();
        return;
    }
    auto request = std::make_shared<AnimationParams>(std::move(record));
    request->loop = loop;
    request->force = force;
    // A forced request is marked as changed too; PlayHidingTag leaves that field at its default.
    request->changed = force;
    request->transitive = transitive;
    if (onFinish) request->onFinish.push_back(std::make_shared<AnimationCallback>(std::move(onFinish), true));
    // onFinish has been moved into the request by now, so the request's own list shows whether
    // there is a callback. When SetAnimation refuses, the callback is run by hand, or a state
    // waiting for the end would hang.
    if (!on->SetAnimation(request) && !request->onFinish.empty()) {
        engine::Log::Warning("The hiding animation of " + who + " did not start: counted as ended");
        request->onFinish.front()->Run();
    }
}

void PlayHidingTag(Animations* on, std::string_view tag, bool loop, bool force, bool transitive) {
    AnimationsContainer* container = on ? on->container.get() : nullptr;
    AnimRecord record = container ? container->FindByTag(tag) : nullptr;
    if (!record) return;
    auto request = std::make_shared<AnimationParams>(std::move(record));
    request->loop = loop;
    request->force = force;
    request->transitive = transitive;
    on->SetAnimation(request);
}

LightGenerator* BoysLightGenerator(CharacterControler& c) {
    // For the girl this goes through her partner, so without one the result is null.
    CharacterControler* boy = c.isBoy() ? &c : c.getOtherCharacter();
    return boy ? boy->gameObject()->GetComponentInChildren<LightGenerator>(true) : nullptr;
}

ChildStatePtr HidingFallbackState(const CharacterControler& c) {
    // Control is tested before the pair, so a controlled child that is also in a pair gets free
    // movement and does not start following.
    if (c.myState.isControlled) return std::make_shared<State_FreeMove>();
    if (c.myState.inPair()) return std::make_shared<State_MoveAfter>();
    return std::make_shared<State_Wait>();
}

void ShowHidingShadow(CharacterControler& c, bool show) {
    if (ShadowCast* s = c.shadow.get()) s->showShadow = show;
}

}  // namespace tavlin
