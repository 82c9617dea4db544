/*
 * Drives the dishes board from the child's input, with at most one command per step: a move, the
 * next dish or an update. Enter bars the other child and announces the minigame to the touch
 * controls. Execute then looks at the board's finished and blocked flags before it reads input,
 * and compares the stick with the one kept in lastStick.
 */
#include "game/character_states/state_solve_dishes_minigame.h"

#include <memory>

#include "engine/input/input.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/input/mobile_input.h"
#include "game/input/stick_edge.h"
#include "game/minigames/dishes_game.h"

namespace tavlin {

State_SolveDishesMinigame::State_SolveDishesMinigame(DishesGame* board, GameplayAction* finished)
    : dishesGame(board), puzzleFinishedAction(finished) {}

// Without a board nothing is set up and entered_ stays false, so Exit does not touch the other
// child's flag.
ChildStatePtr State_SolveDishesMinigame::EnterState(CharacterControler& o) {
    if (!dishesGame) return nullptr;
    entered_ = true;
    if (CharacterControler* other = o.getOtherCharacter()) other->canChangeTo = false;
    if (o.movement) o.movement->Zero_Speed();
    if (o.animator) o.animator->SetAnimation(LoopRequest(FindTagged(o, {"Idle"})));
    if (MobileInput* touch = MobileInput::Instance()) touch->MiniGameStateChanged(true, true);
    return nullptr;
}

ChildStatePtr State_SolveDishesMinigame::ExecuteState(CharacterControler& o) {
    DishesGame* board = dishesGame.get();
    if (!board) return std::make_shared<State_FreeMove>();
    // Tested before blocked, so a finished board ends the state even while it is blocked.
    if (board->isFinished) {
        if (puzzleFinishedAction) puzzleFinishedAction->Action(o.gameObject());
        board->SetAcziIfNeeded();
        if (MobileInput* touch = MobileInput::Instance()) touch->MiniGameStateChanged(false, true);
        return std::make_shared<State_FreeMove>();
    }
    if (board->blocked) return nullptr;
    e = GameInputEvent::current();
    const engine::Vector2 last = lastStick;
    // Not reached while the board is blocked, so the first step afterwards compares the stick with
    // its value from before the block.
    lastStick = e.leftStick();
    if (e.specialActionDown()) {
        board->Close();
        return std::make_shared<State_FreeMove>();
    }
    const GameKeyTypes edge = StickEdge(last, lastStick);
    if (edge != GameKeyTypes::None) {
        // A stick edge wins over the keys: a switch or action press in the same step is dropped.
        board->Move(edge);
    } else if (e.characterSwitchDown() && (e.anyKey() || engine::Input::GetMouseButtonUp(0))) {
        board->SelectNextDish();
    } else if (e.actionButtonDown()) {
        board->DoUpdate();
    }
    return nullptr;
}

ChildStatePtr State_SolveDishesMinigame::ExitState(CharacterControler& o) {
    if (!entered_) return nullptr;
    if (CharacterControler* other = o.getOtherCharacter()) other->canChangeTo = true;
    return nullptr;
}

}  // namespace tavlin
