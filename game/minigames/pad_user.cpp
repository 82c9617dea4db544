/*
 * Lends a child to a pad and returns it: Take stores both children's states and switches them, and
 * GiveBack uses what was stored and then clears it. The free functions wrap the input, touch layer
 * and sound calls so that a missing manager or an empty name is harmless to the pad games.
 */
#include "game/minigames/pad_user.h"

#include <memory>
#include <vector>

#include "engine/sound/sound_engine.h"
#include "game/character_states/state_using_pad.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/character_controler.h"
#include "game/core/readiness_gate.h"
#include "game/input/input_manager.h"
#include "game/input/mobile_input.h"
#include "game/scripting/button_messenger.h"

namespace tavlin {

void PadUser::Take() {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* user = boy && boy->myState.isControlled ? boy : CharacterControler::girl.get();
    myChar = user;
    if (!user) return;
    if (CharacterControler* other = user->getOtherCharacter(); other && other->stateMachine) {
        // The state has to be read before the switch, since afterwards the current state would be
        // the waiting one. The same order holds for the user below.
        otherState = other->currentState();
        other->stateMachine->SwitchState(std::make_shared<State_Wait>(false, false));
    }
    myState = user->currentState();
    if (user->stateMachine) user->stateMachine->SwitchState(std::make_shared<State_Using_Pad>());
}

void PadUser::GiveBack() {
    CharacterControler* user = myChar.get();
    // Without a child at the pad there is nothing to return, so a second call in a row ends here.
    if (!user) return;
    user->myState.isControlled = true;
    if (CharacterControler* other = user->getOtherCharacter(); other && other->stateMachine)
        other->stateMachine->SwitchState(std::make_shared<State_WaitAndExecute>(0.2f, otherState));
    if (user->stateMachine) user->stateMachine->SwitchState(std::make_shared<State_WaitAndExecute>(0.2f, myState));
    // A release may change the list it is read from.
    const std::vector<engine::Ref<ButtonMessenger>> zones = user->nearbyObjects.currentButton;
    for (const auto& zone : zones)
        if (zone) zone->UnPressButton(user->gameObject());
    // Comes last, because the switches above still need the kept states.
    Forget();
}

void PadUser::Forget() {
    myChar = nullptr;
    myState = nullptr;
    otherState = nullptr;
}

bool PadUsingTouch() {
    InputManager* input = ReadinessGate::inputManager();
    // Without an input manager the answer is no.
    return input && input->isUsingMobile;
}

void PadMinigameChanged(bool state, bool turnOff) {
    if (MobileInput* touch = MobileInput::Instance()) touch->MiniGameStateChanged(state, turnOff);
}

void PadPost(const std::string& eventName, engine::GameObject* on) {
    if (!eventName.empty()) engine::SoundEngine::PostEvent(eventName, on);
}

}  // namespace tavlin
