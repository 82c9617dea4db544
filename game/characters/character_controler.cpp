#include "game/characters/character_controler.h"

namespace tavlin {

void CharacterControler::Awake() {
    if (myType == CharacterType::boy) boy = this;
    else girl = this;
}

// The topple state belongs to the child states; until they exist the light edge only stops.
bool CharacterControler::ToppleAtLightEdge(const char* /*leadTag*/) { return false; }

bool CharacterControler::CanSwitchToTopple() { return myState.isControlled; }

void CharacterControler::SwitchToTopple() { myState.justToppeled = true; }

}  // namespace tavlin
