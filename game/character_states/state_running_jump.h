#pragma once
// State_RunningJump: carries the girl through a long jump from a running-jump spot to its landing
// on the far side, along the spot's height curve, then returns to the free movement it was made
// from. A spot with lockState cannot be interrupted before the landing.
#include "engine/animation/curve.h"
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class RunningJump;

class State_RunningJump : public ChildState {
public:
    State_RunningJump() = default;
    explicit State_RunningJump(ChildStatePtr state_FreeMove) : state_FreeMove(std::move(state_FreeMove)) {}

    engine::Ref<RunningJump> jump;  // the spot
    engine::AnimationCurve curve;   // height over the covered fraction
    float goingLeft = 1;            // the jump's direction: +1 right, -1 left
    float x = 0;                    // landing x
    float movingSpeed = 5;          // world units per second
    float maxdis = 0;               // distance from the start to the landing
    float startingy = 0;
    float previousSpeed = 0;        // the motor's speed before the jump
    ChildStatePtr state_FreeMove;   // entered again on landing

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

}  // namespace tavlin
