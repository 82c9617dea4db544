#pragma once
// State_GetOnLadder: getting onto a ladder at one of its ends, then the ladder state. Registered
// by name so that tables and saved records know it; its steps are still the base ones.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/character_states/ladder.h"

namespace tavlin {

class State_GetOnLadder : public ChildState {
public:
    State_GetOnLadder() = default;
    State_GetOnLadder(int dir, Ladder* ladder, LadderTrigger* trigger, ChildStatePtr nextState)
        : dir(dir), ladder(ladder), trigger(trigger), nextState(std::move(nextState)) {}

    int dir = 1;  // +1 up from the low end, -1 down from the high end
    engine::Ref<Ladder> ladder;
    engine::Ref<LadderTrigger> trigger;
    ChildStatePtr nextState;  // the climb itself
};

}  // namespace tavlin
