#pragma once
// State_SolveDishesMinigame: the child at the dishes table. It stops, bars switching to the
// other child and hands the stick, the switch key and the action key to the board; the special
// action closes the board and leaves. The scene's chain shows the board, not this state. Made
// without its board (a state brought back by name) it leaves at its first step.
#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class DishesGame;

class State_SolveDishesMinigame : public ChildState {
public:
    State_SolveDishesMinigame() = default;
    State_SolveDishesMinigame(DishesGame* board, GameplayAction* puzzleFinishedAction);

    engine::Ref<DishesGame> dishesGame;
    engine::Ref<GameplayAction> puzzleFinishedAction;
    GameInputEvent e;
    engine::Vector2 lastStick;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    bool entered_ = false;
};

}  // namespace tavlin
