#pragma once
// State_Wait: the child that the player does not steer while the two are not holding hands. It
// stands, faces the other child and plays its idles (the main idle, after more than ten seconds
// one random variant, then the main idle again). Entering clears the child's controlled flag.
#include <string>
#include <vector>

#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/characters/animation_data.h"
#include "game/core/save_state.h"

namespace tavlin {

class State_Wait : public ChildState, public ISaveState {
public:
    State_Wait() = default;
    State_Wait(bool faceOtherCharacter, bool keepAnimation) : flip(faceOtherCharacter), keepAnimation(keepAnimation) {}

    bool flip = true;                    // turn to face the other child
    CharacterControler* other = nullptr; // the other child, read each step
    std::vector<AnimRecord> idleAnimations;
    AnimRecord mainIdle;
    float lastIdleTime = 0;              // seconds since the last idle was chosen
    CharacterControler* owner = nullptr;
    bool changeThisFrame = false;        // an idle was just chosen: the next loop callback is skipped
    bool lastMain = false;               // the main idle plays
    bool keepAnimation = false;          // leave whatever animation plays

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    // The loop callback of its idle requests.
    void HandleAnimationEnd();

    // "1" while an idle has just been chosen, else "0"; not JSON.
    std::string ProcessSave() override { return changeThisFrame ? "1" : "0"; }
    void RestoreFromSave(const std::string& savedData) override { changeThisFrame = savedData == "1"; }

private:
    CallbackGuard guard;
    AnimationRequest idleRequest_;  // the main idle request, made once and replayed
};

}  // namespace tavlin
