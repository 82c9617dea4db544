#include "game/character_states/state_teleport.h"

#include "game/mechanisms/teleporter.h"

namespace tavlin {

State_Teleport::State_Teleport(Teleporter* teleporter) : State_Teleport_Simplified(teleporter) {}

}  // namespace tavlin
