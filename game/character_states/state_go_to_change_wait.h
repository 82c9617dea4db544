#pragma once
// State_GoToChangeWait: a child stepping into the change place; unseen by the enemies, it
// stands and then waits there.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/character_states/prompt_objects.h"

namespace tavlin {

class State_GoToChangeWait : public ChildState {
public:
    State_GoToChangeWait() = default;
    explicit State_GoToChangeWait(ChangePlace* place) : place(place) {}
    engine::Ref<ChangePlace> place;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

}  // namespace tavlin
