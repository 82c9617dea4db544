/*
 * Toggles a chest on entry, holds the child still for the opening time, then moves on to free
 * movement or waiting, depending on whether the child is controlled.
 */
#include "game/character_states/state_open_close_box.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/mechanisms/chest.h"

namespace tavlin {

State_OpenCloseBox::State_OpenCloseBox(Chest* chest) : myChest(chest) {
    // Without a chest the default of 0.5 seconds stays.
    if (chest) time = chest->openTime;
    engine::Log::Info("Chest called");
}

ChildStatePtr State_OpenCloseBox::EnterState(CharacterControler&) {
    Chest* chest = myChest.get();
    if (!chest || !chest->canChange) return std::make_shared<State_FreeMove>();
    chest->Change();
    return nullptr;
}

ChildStatePtr State_OpenCloseBox::ExecuteState(CharacterControler& o) {
    if (CharacterMotor* motor = o.movement.get()) motor->Zero_Speed();
    // Time is added after the test: with 0.5 seconds and steps of 0.25, two steps wait and the
    // third one leaves.
    if (currentTime < time) {
        currentTime += engine::Time::deltaTime();
        engine::Log::Info("Bussy opening the box");
        return nullptr;
    }
    if (o.myState.isControlled) return std::make_shared<State_FreeMove>();
    return std::make_shared<State_Wait>();
}

ChildStatePtr State_OpenCloseBox::ExitState(CharacterControler&) { return nullptr; }

}  // namespace tavlin
