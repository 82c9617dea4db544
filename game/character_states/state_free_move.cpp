#include "game/character_states/state_free_move.h"

#include "game/character_states/state_place_hide.h"
#include "game/characters/character_controler.h"
#include "game/enemies/hiding_place.h"

namespace tavlin {

bool State_FreeMove::CanGetIntoHideout(const CharacterControler* owner) {
    if (!owner) return false;
    if (owner->isBoy()) return true;
    HidingPlace* place = owner->nearbyObjects.currentHidingPlace.get();
    if (!place || !place->canAccomodateTwo) return false;
    if (owner->myState.roleInPair == CharacterState::Role::Lead) return true;
    CharacterControler* boy = CharacterControler::boy.get();
    return boy && boy->nearbyObjects.currentHidingPlace.get() == place &&
           dynamic_cast<State_PlaceHide*>(boy->currentState().get()) != nullptr;
}

}  // namespace tavlin
