#pragma once
// GameOverParameters: the request that ends an attempt. Whoever catches or kills a child builds
// one and hands it to the game-over state, which reads every field.
#include <memory>
#include <string>

#include "engine/object/ref.h"

namespace tavlin {

class CharacterControler;

struct GameOverParameters {
    engine::Ref<CharacterControler> target;               // given control when the sequence starts
    float timeBeforeGameOver = 0.5f;                       // seconds between the pose and the ending effect
    bool dontDoIdleForAFrame = false;                      // the pose at once, without two frames of idle
    bool shouldStopCoroutines = true;                      // stop the routines on the caught (and blocked) child
    std::string mainPlayerIdleAnimationTag = "Hands";      // the caught child's pose; empty: none
    bool shouldBlockOtherPlayer = true;                    // the other child goes to the blocked state
    std::string otherPlayerIdleAnimationTag = "Hands";     // the other child's pose; empty: none

    template <class V> void Fields(V& v) {
        v("target", target);
        v("timeBeforeGameOver", timeBeforeGameOver);
        v("dontDoIdleForAFrame", dontDoIdleForAFrame);
        v("shouldStopCoroutines", shouldStopCoroutines);
        v("mainPlayerIdleAnimationTag", mainPlayerIdleAnimationTag);
        v("shouldBlockOtherPlayer", shouldBlockOtherPlayer);
        v("otherPlayerIdleAnimationTag", otherPlayerIdleAnimationTag);
    }
};

// A request is shared, not copied: the action that asks for a game over and the states that
// carry it out work on one record, so what a state changes in it (a pose it drops) stays
// changed for the next time the action runs.
using SharedGameOverParameters = std::shared_ptr<GameOverParameters>;

}  // namespace tavlin
