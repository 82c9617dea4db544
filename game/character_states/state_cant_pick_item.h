#pragma once
// State_CantPickItem: the refusal when the child already holds an item. It plays "sad1" once
// and then returns: a controlled child to the state it had, any other by its role (following,
// free movement, waiting). A missing animation counts as finished at once.
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class State_CantPickItem : public ChildState {
public:
    State_CantPickItem() = default;
    explicit State_CantPickItem(CharacterControler* owner);

    ChildStatePtr lastCharacterState;
    CharacterControler* owner = nullptr;

    ChildStatePtr EnterState(CharacterControler& owner) override;

private:
    ChildStatePtr Next() const;
    void Finished();
    CallbackGuard guard_;
};

}  // namespace tavlin
