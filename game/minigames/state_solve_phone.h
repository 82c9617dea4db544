#pragma once
// State_SolvePhone: the child at the rotary phone. It stops, bars switching to the other child
// and feeds the input to the phone every frame; the special action leaves to free movement,
// running the phone's leaving action. Made without its starter (a state brought back by name)
// it leaves at its first step.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"

namespace tavlin {

class GA_Start_Phone;
class PhoneMinigame;

class State_SolvePhone : public ChildState {
public:
    State_SolvePhone() = default;
    explicit State_SolvePhone(GA_Start_Phone* ga);

    engine::Ref<PhoneMinigame> phone;
    engine::Ref<GA_Start_Phone> ga;
    GameInputEvent e;
    bool oldCanChangeTo = true;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    bool entered_ = false;
};

}  // namespace tavlin
