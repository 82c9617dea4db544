#pragma once
// State_SolvePaintingPuzzle: the child at the easel. Each entry copies the painting template in
// front of the camera and hands it the stick and the keys; the special action resets the
// painting, and the state leaves once its closing animation has removed it. It bars no switch
// to the other child. Leaving by any other way (a switch, a restore, a game over) runs the
// success action only for a finished painting and resets an unfinished one. Made without its
// template (a state brought back by name) it leaves at its first step.
#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class PaintingGame;

class State_SolvePaintingPuzzle : public ChildState {
public:
    State_SolvePaintingPuzzle() = default;
    State_SolvePaintingPuzzle(PaintingGame* paintingTemplate, GameplayAction* puzzleFinishedAction);

    engine::Ref<PaintingGame> paintingGamePrefab;
    engine::Ref<GameplayAction> puzzleFinishedAction;
    engine::Ref<PaintingGame> paintingGame;
    GameInputEvent e;
    engine::Vector2 lastStick;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    bool Gone() const;
};

}  // namespace tavlin
