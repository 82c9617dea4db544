#pragma once
// State_Ladder: climbing a ladder. Registered by name so that tables and saved records know it;
// its steps are still the base ones.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/character_states/ladder.h"

namespace tavlin {

class State_Ladder : public ChildState {
public:
    State_Ladder() = default;
    State_Ladder(Ladder* ladder, LadderTrigger* trigger) : ladder(ladder), trigger(trigger) {}

    engine::Ref<Ladder> ladder;
    engine::Ref<LadderTrigger> trigger;  // the end it was entered at
};

}  // namespace tavlin
