#pragma once
// State_Teleport: the teleport through a full `Teleporter`. Its steps are still the base ones.
#include "game/character_states/state_teleport_simplified.h"

namespace tavlin {

class Teleporter;

class State_Teleport : public State_Teleport_Simplified {
public:
    State_Teleport() = default;
    explicit State_Teleport(Teleporter* teleporter);
};

}  // namespace tavlin
