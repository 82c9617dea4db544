#pragma once
// What the hiding states share: the child's fade, a delayed call, the tagged animations of the
// child and of the place, and the child's light generator and shadow.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_state.h"
#include "game/characters/animations_container.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace tavlin {

class Animations;
class CharacterControler;
class LightGenerator;

using HidingRenderers = std::vector<engine::Ref<engine::SpriteRenderer>>;

// Waits `after` seconds, then moves the skeleton's alpha from startingA to targetAlpha over
// timeToTarget. The skeleton takes only values strictly between 0 and 1 on the way (the
// renderers every value); it ends on targetAlpha.
engine::Routine HidingFade(float after, engine::Ref<engine::SkeletonAnimation> target, float timeToTarget,
                           float startingA, float targetAlpha, HidingRenderers additionalRenderers);
// The alpha of the fade at `elapsed` seconds.
float HidingFadeAlpha(float elapsed, float timeToTarget, float startingA, float targetAlpha);
// Waits `delay` seconds, then calls `a`.
engine::Routine HidingFireWithDelay(float delay, std::function<void()> a);

// The child's sprite renderers, inactive ones included.
HidingRenderers HidingSpritesOf(CharacterControler& c);

// Plays the first record holding every tag on the body track. Without such a record (or
// layer) it logs and calls `onFinish` at once, so that nobody waits for an animation that
// never plays.
void PlayHidingTags(Animations* on, std::initializer_list<TagRef> tags, const std::string& who,
                    std::function<void()> onFinish, bool loop = false, bool force = false, bool transitive = true);
// The same for one tag ("open", "close"), no callback.
void PlayHidingTag(Animations* on, std::string_view tag, bool loop, bool force = false, bool transitive = true);

// The boy's light generator (this child's when it is the boy, else the other's), or none.
LightGenerator* BoysLightGenerator(CharacterControler& c);
// Where a child that cannot hide goes: free movement when controlled, following in a pair,
// waiting otherwise (what a restore gives a child without a saved state).
ChildStatePtr HidingFallbackState(const CharacterControler& c);
// Shows or hides the child's shadow, when it has one.
void ShowHidingShadow(CharacterControler& c, bool show);

}  // namespace tavlin
