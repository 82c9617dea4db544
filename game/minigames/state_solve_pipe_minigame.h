#pragma once
// State_SolvePipeMinigame: the child at the pipe maze. It shows the maze, hands the lead to the
// maze camera and feeds the maze the stick's present value and the action key; it cannot be
// left before the win. Leaving hides the maze and gives the lead back to the children's
// camera, following both. Made without its maze (a state brought back by name) it leaves at its
// first step.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Pelvorn;
class PipeMinigame;

class State_SolvePipeMinigame : public ChildState {
public:
    State_SolvePipeMinigame() = default;
    State_SolvePipeMinigame(PipeMinigame* maze, Pelvorn* cameraMinigame, Pelvorn* cameraDziewczynka,
                            GameplayAction* puzzleFinishedAction);

    engine::Ref<PipeMinigame> game;
    engine::Ref<Pelvorn> cameraMinigame;
    engine::Ref<Pelvorn> cameraDziewczynka;
    engine::Ref<GameplayAction> puzzleFinishedAction;
    GameInputEvent e;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    bool entered_ = false;
};

}  // namespace tavlin
