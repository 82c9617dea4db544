#pragma once
// State_Wait_In_Button: a child keeps a button pressed, in its held pose, until the
// special-action key; letting go runs the button's stop action.
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class GameplayAction;

class State_Wait_In_Button : public ChildState {
public:
    static constexpr float kLeaveWait = 0.2f;  // standing before free movement

    State_Wait_In_Button() = default;
    State_Wait_In_Button(GameplayAction* onStopPushing, std::vector<std::string> animationOnStop);

    std::vector<std::string> animationOnStop;  // tags of the held pose
    engine::Ref<GameplayAction> onStopPushing;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

}  // namespace tavlin
