#include "game/character_states/state_stop_to_remove_input.h"

#include <cmath>

#include "game/actions/input_control_actions.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

State_StopToRemoveInput::State_StopToRemoveInput(GA_Player_Remove_Input* ga) : ga(ga) {}

ChildStatePtr State_StopToRemoveInput::ExecuteState(CharacterControler& owner) {
    CharacterMotor* motor = owner.movement.get();
    bool stopped = !motor || std::abs(motor->currentSpeed()) < 1e-4f;
    // A motor that refuses the braking move will not slow down by itself.
    if (!stopped && !motor->Command_Move(0)) stopped = true;
    if (stopped)
        if (GA_Player_Remove_Input* action = ga.get()) action->ReportStopped(owner);
    return nullptr;
}

}  // namespace tavlin
