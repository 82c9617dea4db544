/*
 * Holds a child in a pose at a button until the special-action key is pressed while it is
 * controlled. The key makes ExecuteState return a 0.2 second wait that leads to free movement, and
 * leaving the state runs the stop action on the child's object.
 */
#include "game/character_states/state_wait_in_button.h"

#include <memory>
#include <utility>

#include "game/character_states/child_animation.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/input/game_input_event.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

State_Wait_In_Button::State_Wait_In_Button(GameplayAction* onStopPushing, std::vector<std::string> animationOnStop)
    : animationOnStop(std::move(animationOnStop)), onStopPushing(onStopPushing) {}

ChildStatePtr State_Wait_In_Button::EnterState(CharacterControler& o) {
    if (o.animator) o.animator->SetAnimation(FindTaggedList(o, animationOnStop), true, true);
    return nullptr;
}

ChildStatePtr State_Wait_In_Button::ExecuteState(CharacterControler& o) {
    // The special-action key on every device, touch included.
    if (!o.myState.isControlled || !GameInputEvent::current().specialActionDown()) return nullptr;
    return std::make_shared<State_WaitAndExecute>(kLeaveWait, std::make_shared<State_FreeMove>());
}

ChildStatePtr State_Wait_In_Button::ExitState(CharacterControler& o) {
    // Tied to leaving the state, not to the key test, so the action runs as the short wait begins
    // rather than after it.
    if (GameplayAction* a = onStopPushing.get()) a->Action(o.gameObject());
    return nullptr;
}

}  // namespace tavlin
