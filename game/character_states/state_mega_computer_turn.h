#pragma once
// State_MegaComputer_Turn: turning the big computer's wheel. Registered by name so that tables
// and saved records know it; it keeps the computer it serves, its steps are still the base ones.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/minigames/locomotive.h"

namespace tavlin {

class State_MegaComputer_Turn : public ChildState {
public:
    State_MegaComputer_Turn() = default;
    State_MegaComputer_Turn(MegaComputer* computer, bool isLeftRight) : computer(computer), isLeftRight(isLeftRight) {}
    engine::Ref<MegaComputer> computer;
    bool isLeftRight = false;
};

}  // namespace tavlin
