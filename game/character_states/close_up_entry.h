#pragma once
// The way into and out of a close-up game's child state (the phone, the suitcase, the belly
// lock): the child stops and idles, and the other child may not be switched to until it leaves.
#include "game/character_states/child_animation.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

// Keeps the other child's `canChangeTo` in `keptOtherCanChangeTo` and clears it, stops the
// child and loops its "Idle".
inline void CloseUpEnter(CharacterControler& child, bool& keptOtherCanChangeTo) {
    if (CharacterControler* other = child.getOtherCharacter()) {
        keptOtherCanChangeTo = other->canChangeTo;
        other->canChangeTo = false;
    }
    if (child.movement) child.movement->Zero_Speed();
    if (child.animator) child.animator->SetAnimation(LoopRequest(FindTagged(child, {"Idle"})));
}

// Gives the other child back the value kept on entry.
inline void CloseUpLeave(CharacterControler& child, bool keptOtherCanChangeTo) {
    if (CharacterControler* other = child.getOtherCharacter()) other->canChangeTo = keptOtherCanChangeTo;
}

}  // namespace tavlin
