/*
 * Converts an idle entry's action between a live reference and the id a save can hold.
 */
#include "game/enemies/list_of_strings.h"

#include "game/save/record_ids.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void ListOfStrings::Save() { id = IdOf(actionOnAnimationStart.get()); }

void ListOfStrings::Restore() { actionOnAnimationStart = id.IsNull() ? nullptr : Resolve<GameplayAction>(id); }

}  // namespace tavlin
