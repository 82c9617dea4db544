/*
 * Holds a child still until its partner, read once on entry, is in State_FreeMove, then returns
 * State_MoveAfter; on exit the child is set to the partner's position.
 */
#include "game/character_states/state_wait_for_partner.h"

#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

ChildStatePtr State_Wait_For_Partner::EnterState(CharacterControler& o) {
    partner = o.getOtherCharacter();
    return nullptr;
}

ChildStatePtr State_Wait_For_Partner::ExecuteState(CharacterControler& o) {
    if (o.movement) o.movement->Zero_Speed();
    // Without a partner this test never passes and the child goes on standing.
    if (partner && partner->IsInState<State_FreeMove>()) return std::make_shared<State_MoveAfter>();
    return nullptr;
}

ChildStatePtr State_Wait_For_Partner::ExitState(CharacterControler& o) {
    if (partner) o.transform()->SetPosition(partner->transform()->position());
    return nullptr;
}

}  // namespace tavlin
