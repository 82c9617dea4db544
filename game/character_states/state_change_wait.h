#pragma once
// State_ChangeWait: waiting at the change place. The second child to wait here starts the
// disguise; the first hands control to the other child, unless that one is already on its way.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/character_states/prompt_objects.h"
#include "game/input/game_input_event.h"

namespace tavlin {

class State_ChangeWait : public ChildState {
public:
    State_ChangeWait() = default;
    explicit State_ChangeWait(ChangePlace* place) : place(place) {}

    engine::Ref<ChangePlace> place;
    GameInputEvent e;  // the frame's input record

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

}  // namespace tavlin
