/*
 * Moves a follower into and out of its following state and makes the checks that open a step.
 * FollowEnter and FollowExit belong together: the first stores the starting order and the arm
 * lists in the state, and the second reads them to undo the changes. FollowStepEnds keeps nothing
 * in the state; it answers through its result and `next`.
 */
#pragma once
// The templates of follow_parts.h, over the two following states' common fields.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/character_states/state_topple.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"

namespace tavlin {

template <class S>
void FollowEnter(S& state, CharacterControler& owner, bool atLeastOne) {
    // The arms come from the static girl and boy, not from owner and leader, so the lists mean the
    // same whichever child follows. A missing child adds nothing.
    AppendFollowArms(CharacterControler::girl.get(), state.girlArmFollowers);
    AppendFollowArms(CharacterControler::boy.get(), state.boyArmFollowers);
    if (owner.movement) owner.movement->SwitchMode(CharacterMotor::MovementMode::Follow, false);
    state.other = owner.getOtherCharacter();
    state.container = owner.animationsContainer;
    state.animSetter = owner.animator;
    state.otherMotor = state.other ? state.other->movement : nullptr;
    // The order must be read before the last line of this function overwrites it, or FollowExit
    // would restore the shifted value.
    state.startSortingLayer = FollowSortingOrderOf(owner);
    engine::Log::Info("saved to the layer " + std::to_string(state.startSortingLayer) + ", " + owner.gameObject()->name());
    // A leader at 5 puts the follower at 4. Without a leader the order stays as it is.
    if (state.other) SetFollowSortingOrder(owner, FollowSortingOrderOf(*state.other) - 1, atLeastOne);
}

template <class S>
void FollowExit(S& state, CharacterControler& owner, bool atLeastOne) {
    SetFollowSortingOrder(owner, state.startSortingLayer, atLeastOne);
    // This repeats the floor of SetFollowSortingOrder so that the log names the order asked for: a
    // start of 0 is logged as 1 when atLeastOne is set.
    const int order = atLeastOne ? std::max(state.startSortingLayer, 1) : state.startSortingLayer;
    engine::Log::Info("Returning to the layer " + std::to_string(order) + ", " + owner.gameObject()->name());
    if (CharacterMotor* motor = owner.movement.get()) {
        motor->sneaking = false;
        motor->running = false;
        motor->SwitchMode(CharacterMotor::MovementMode::Standard, false);
    }
    ReleaseFollowArms(state.girlArmFollowers, state.boyArmFollowers);
    if (CharacterMotor* motor = owner.movement.get())
        if (VerticalMovement* v = motor->vertical.get()) v->autoUpdate = false;
}

template <class S>
bool FollowStepEnds(S&, CharacterControler& owner, CharacterControler& leader, float leaderSpeed, ChildStatePtr& next) {
    // Cleared first, so that true with an empty `next` means staying in the current state.
    next = nullptr;
    CharacterMotor* motor = owner.movement.get();
    // A busy follower goes on with the step as long as the leader moves; only a speed of exactly 0
    // ends it.
    if (owner.busy() && leaderSpeed == 0) return true;
    if (dynamic_cast<const State_Topple*>(leader.currentState().get())) return true;
    // Beside such a column, hiding follows sneaking. The two returns above come first, so the flag
    // keeps its value on those steps.
    if (owner.myState.isNearColumnMini && motor) owner.myState.isHiding = motor->sneaking;
    if (owner.myState.roleInPair != CharacterState::Role::Follow) {
        next = std::make_shared<State_Wait>();
        return true;
    }
    return false;
}

}  // namespace tavlin
