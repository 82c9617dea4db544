/*
 * Passes single commands on to mechanisms, mostly as one call or one flag written on a referenced
 * object. An unset reference makes a command do nothing; only the directional moves and the door
 * log an error. The moves share one template: Awake finds the interface on the target, and each
 * use sends it the direction given by the subclass.
 */
#include "game/actions/mechanism_command_actions.h"

#include "engine/core/log.h"
#include "game/characters/character_controler.h"
#include "game/characters/vertical_movement.h"
#include "game/mechanisms/auto_door.h"
#include "game/mechanisms/breakable_ground.h"
#include "game/mechanisms/wiadro.h"
#include "game/minigames/key_pad.h"
#include "game/minigames/light_generator.h"
#include "game/minigames/machine_stand_ins.h"
#include "game/minigames/tlok.h"

namespace tavlin {

namespace {

// The pointer is never read; its type alone selects the overload, which lets the template ask for
// the right text by passing a typed null.
const char* MechanismCommandMissing(const IMovableLeftRight*) {
    return "Target does not implement IMovableLeftRight interface. this will result in an error!";
}
const char* MechanismCommandMissing(const IMovableUpDown*) {
    return "Target does not implement IMovableUpDown interface. this will result in an error!";
}
void MechanismCommandSend(IMovableLeftRight& m, float direction) { m.MoveLeftRight(direction); }
void MechanismCommandSend(IMovableUpDown& m, float direction) { m.MoveUpDown(direction); }

}  // namespace

template <class Interface>
void GA_MoveAlong<Interface>::Awake() {
    // The lookup happens once, so a target assigned after wake-up has no effect on the moves.
    movable = target ? target->template GetComponent<Interface>() : nullptr;
    if (!movable) engine::Log::Error(MechanismCommandMissing(static_cast<Interface*>(nullptr)));
}

template <class Interface>
void GA_MoveAlong<Interface>::PerformedAction() {
    // Without the interface the wake-up has said so; the move is skipped.
    if (Interface* m = movable.get()) MechanismCommandSend(*m, direction());
}

// The header declares these two as extern templates, so their bodies are emitted here. Another
// interface needs its own line in both places, plus its MechanismCommand overloads.
template class GA_MoveAlong<IMovableLeftRight>;
template class GA_MoveAlong<IMovableUpDown>;

void GA_Use_Wiadro::PerformedAction() {
    // A set block2 drops the push altogether; it is not kept for later.
    if (Wiadro* bucket = w.get(); bucket && !bucket->block2) bucket->Move(f);
}

void GA_Add_Coal::PerformedAction() {
    if (trolley) trolley->AddCoal();
}

void GA_Add_Dynamite::PerformedAction() {
    if (trolley) trolley->AddDynamite();
}

void GA_Empty_Trolley::PerformedAction() {
    if (trolley) trolley->RemoveAllCoal();
}

void GA_Reset_Coal::PerformedAction() {
    if (coal) coal->Reset();
}

void GA_Pliers_ClenchUnclench::PerformedAction() {
    if (pliers) pliers->ClenchUnclenchPliers();
}

void GA_Pliers_Sideways::PerformedAction() {
    if (pliers) pliers->MoveSideways();
}

void GA_Pliers_UpDown::PerformedAction() {
    if (pliers) pliers->MoveUpDown();
}

void GA_Tlok_Move::PerformedAction() {
    if (tlok) tlok->GoUp(objectUsing.get());
}

void GA_PowerPad::PerformedAction() {
    if (pad) pad->powered = powered;
}

void GA_Manage_Door::PerformedAction() {
    AutoDoor* door = target ? target->gameObject()->GetComponent<AutoDoor>() : nullptr;
    if (!door) {
        engine::Log::Error("GA_Manage_Door '" + name() + "' has no automatic door to manage");
        return;
    }
    // Only ShutDoors closes; every other value lets the children through.
    if (doorAction == DoorAction::ShutDoors)
        door->ShutDoor();
    else
        door->AllowPassage();
}

void GA_LightGeneratorChangePush::PerformedAction() {
    if (l) l->canPush = canPush;
}

void GA_Turn_Off_Light::PerformedAction() {
    // The flags are cleared once per use, not held down, and a missing child does not keep the
    // other from being handled.
    for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()}) {
        if (!child) continue;
        child->myState.insideLightLevel = false;
        child->myState.isInLight = false;
    }
}

void GA_Force_Auto_Update::PerformedAction() {
    // Empty slots in the list are passed over, and autoUpdate is only ever switched on here.
    for (const auto& movement : movements)
        if (movement) movement->autoUpdate = true;
}

void GA_Special_Break::PerformedAction() {
    if (b) b->specialBreak();
}

}  // namespace tavlin
