#pragma once
// State_FreeMove: free movement of the controlled child. Registered by name so that tables and
// saved records know it; its steps are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_FreeMove : public ChildState {
public:
    // Whether the child may get into its hiding place: always the boy; the girl when the place
    // takes two and she leads a pair, or the boy already hides there.
    static bool CanGetIntoHideout(const CharacterControler* owner);
};

}  // namespace tavlin
