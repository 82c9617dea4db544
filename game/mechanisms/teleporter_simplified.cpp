#include "game/mechanisms/teleporter_simplified.h"

#include "game/characters/character_controler.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

bool Teleporter_Simplified::CheckTeleporterOpen(CharacterControler* owner) {
    if (!teleporterOpen && onTeleporterClosed) onTeleporterClosed->Action(owner ? owner->gameObject() : nullptr);
    return teleporterOpen;
}

}  // namespace tavlin
