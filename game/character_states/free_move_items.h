#pragma once
// What free movement does with items and aiming: the action key at an item or, in an enemy's
// item zone, handing the wanted item over; a tap on the near item; and the aim trigger, which
// starts the girl's slingshot or the boy's mirror.
#include "game/character_states/child_state.h"

namespace tavlin {

class GameInputEvent;

// The action key outside item zones: true when the near item was taken (the step ends).
bool FreeMoveTakeItem(CharacterControler& owner);
// The action key inside an enemy's item zone: a guard blocking or bribed for the very item the
// child holds takes it (its onComplete runs, or it goes idle); the item is dropped and
// destroyed. True when it was handed over.
bool FreeMoveHandOverItem(CharacterControler& owner);
// A tap on the near item's collider: true when it was taken.
bool FreeMoveTapItem(CharacterControler& owner);
// The aim trigger beyond 0.8: the aiming state, or none.
ChildStatePtr FreeMoveAim(CharacterControler& owner, const GameInputEvent& e);

}  // namespace tavlin
