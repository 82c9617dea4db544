/*
 * Moves an animation to a starting point chosen once, when its component starts. The animator
 * version replays the current state of layer 0 from a fraction of its length. The skeleton version
 * first waits in a routine for the gate, then advances the skeleton by up to one duration.
 */
#include "game/characters/animation_randomizers.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void Animation_Starting_Randomizer::Start() { Play(); }

void Animation_Starting_Randomizer::Play() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    std::string state(animator->currentClipName());
    animator->Play(state, 0, useSpecificTime ? normalizedTime : engine::Random::Range(0.f, 1.f));
}

void Animation_Spine_Starting_Randomizer::Start() { StartRoutine(PlayWhenReady()); }

engine::Routine Animation_Spine_Starting_Randomizer::PlayWhenReady() {
    while (!ReadinessGate::gameplayReady()) co_await engine::WaitForNextFrame{};
    Play();
}

void Animation_Spine_Starting_Randomizer::Play() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    engine::SkeletonAnimation* s = skeletonAnimation.get();
    engine::AnimationState* state = s ? s->state() : nullptr;
    engine::TrackEntry* lead = state ? state->GetCurrent(0) : nullptr;
    // Also covers a missing skeleton or state, since each lookup above passes null on.
    if (!lead) return;
    s->Update(engine::Random::Range(0.f, lead->duration()));
}

}  // namespace tavlin
