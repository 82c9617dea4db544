/*
 * Both actions work through references that may be empty: the start needs girl and boy alike, the
 * removal needs the belt, and otherwise nothing changes.
 */
#include "game/actions/conveyor_actions.h"

#include <algorithm>

#include "game/character_states/state_tasmociag_freemove.h"
#include "game/character_states/state_tasmociag_freemove_move_after.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

void GA_Start_Tasmociag::PerformedAction() {
    CharacterControler* girl = CharacterControler::girl.get();
    CharacterControler* boy = CharacterControler::boy.get();
    if (!girl || !boy) return;
    CharacterControler::ManualSwitch(boy, girl, false);
    // Hand in hand at once: no pairing routine, no pairing sounds.
    girl->myState.roleInPair = CharacterState::Role::Lead;
    // Roles and facing are set before the state switches below, so both new states are entered
    // with them in place.
    boy->myState.roleInPair = CharacterState::Role::Follow;
    for (CharacterControler* c : {girl, boy})
        if (CharacterMotor* motor = c->movement.get(); motor && !motor->isGoingRight()) motor->Flip();
    if (girl->stateMachine) girl->stateMachine->SwitchState(std::make_shared<State_TasmociagFreemove>());
    if (boy->stateMachine) boy->stateMachine->SwitchState(std::make_shared<State_TasmociagFreemoveMoveAfter>());
}

void GA_RemoveFromConvBelt::PerformedAction() {
    ConveyorBelt* belt = conv.get();
    if (!belt) return;
    // Objects are compared by address and every match goes, duplicates included. With an empty
    // target, the entries whose own object is gone match and are removed.
    std::erase_if(belt->standingOn, [o = target.get()](const auto& r) { return r.get() == o; });
}

}  // namespace tavlin
