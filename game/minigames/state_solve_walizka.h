#pragma once
// State_SolveWalizka: the child at the suitcase. It stops, bars switching to the other child
// and feeds the input to the suitcase every frame; the special action leaves to free
// movement. A solved suitcase takes no input at all. Made without its suitcase (a state
// brought back by name) it leaves at its first step.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"

namespace tavlin {

class Walizka;

class State_SolveWalizka : public ChildState {
public:
    State_SolveWalizka() = default;
    explicit State_SolveWalizka(Walizka* suitcase);

    engine::Ref<Walizka> walizka;
    GameInputEvent e;
    bool oldOtherCanChangeTo = true;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    bool entered_ = false;
};

}  // namespace tavlin
