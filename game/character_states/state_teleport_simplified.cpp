#include "game/character_states/state_teleport_simplified.h"

#include "game/mechanisms/teleporter_simplified.h"

namespace tavlin {

State_Teleport_Simplified::State_Teleport_Simplified(Teleporter_Simplified* teleporter) : teleporter(teleporter) {}

}  // namespace tavlin
