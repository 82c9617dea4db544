#pragma once
// State_InDisguise: a child inside the worn disguise. Its object is inactive and parented to
// the disguise, so it does nothing; it saves nothing, and a restore brings the child back by
// its flags before the disguise's own record hides it again.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_InDisguise : public ChildState {};

}  // namespace tavlin
