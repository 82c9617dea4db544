/*
 * Puts the disguise on by switching its controller's state machine to the put-on state and then
 * firing `onDisquise` with the disguise's object; without a controller it logs an error and fires
 * nothing.
 */
#include <memory>

#include "engine/core/log.h"
#include "game/character_states/disguise_states.h"
#include "game/character_states/prompt_objects.h"
#include "game/characters/disguise_controller.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void ChangePlace::StartDisguise() {
    DisguiseController* disguise = disguiseController.get();
    if (!disguise) {
        engine::Log::Error("ChangePlace " + gameObject()->name() + " has no disguise to put on");
        return;
    }
    disguise->stateMachine.SwitchState(std::make_shared<Disguise_State_PutOn>(1.5f));
    if (GameplayAction* a = onDisquise.get()) a->Action(disguise->gameObject());
}

}  // namespace tavlin
