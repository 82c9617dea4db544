/*
 * Brings the child to rest and requests its main idle once, on entry; nothing here repeats either,
 * and no next state is named.
 */
#include "game/character_states/state_using_pad.h"

#include "game/character_states/child_animation.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

ChildStatePtr State_Using_Pad::EnterState(CharacterControler& o) {
    if (o.movement) o.movement->Zero_Speed();
    if (o.animator) o.animator->SetAnimation(FindTagged(o, {"Idle", "Alone", "Main"}), false, true, false, false);
    return nullptr;
}

}  // namespace tavlin
