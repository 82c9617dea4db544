/*
 * Plays one painting puzzle on a fresh copy of the template. EnterState makes the copy and keeps
 * it in paintingGame; ExecuteState turns each frame's input into one Select or Reset on it and
 * hands over to State_FreeMove once the copy is finished or gone; ExitState settles the outcome.
 * Both later steps ask Gone first, since the copy can vanish between frames.
 */
#include "game/minigames/state_solve_painting_puzzle.h"

#include <memory>

#include "engine/scene/prefab.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/input/stick_edge.h"
#include "game/minigames/pad_user.h"
#include "game/minigames/painting_game.h"

namespace tavlin {

State_SolvePaintingPuzzle::State_SolvePaintingPuzzle(PaintingGame* paintingTemplate, GameplayAction* finished)
    : paintingGamePrefab(paintingTemplate), puzzleFinishedAction(finished) {}

// A painting whose component or object is only marked for destruction already counts as gone, so
// no later step calls into it.
bool State_SolvePaintingPuzzle::Gone() const {
    PaintingGame* p = paintingGame.get();
    return !p || p->IsDestroyPending() || p->gameObject()->IsDestroyPending();
}

ChildStatePtr State_SolvePaintingPuzzle::EnterState(CharacterControler& o) {
    if (o.movement) o.movement->Zero_Speed();
    PaintingGame* source = paintingGamePrefab.get();
    if (!source) return nullptr;
    engine::GameObject* copy = engine::Instantiate(source->gameObject());
    if (copy) {
        copy->SetActive(true);
        paintingGame = copy->GetComponent<PaintingGame>();
    }
    if (PaintingGame* p = paintingGame.get()) {
        engine::Ref<PaintingGame> painting = p;
        p->OnClosedEvent.Subscribe([painting] {
            if (painting) painting->Reset();
        });
    }
    if (o.animator) o.animator->SetAnimation(LoopRequest(FindTagged(o, {"malowaniePedzel"})));
    PadMinigameChanged(true, true);
    return nullptr;
}

ChildStatePtr State_SolvePaintingPuzzle::ExecuteState(CharacterControler&) {
    if (Gone() || paintingGame->isFinished) return std::make_shared<State_FreeMove>();
    PaintingGame* p = paintingGame.get();
    if (p->blocked) return nullptr;
    e = GameInputEvent::current();
    // The old stick value must be saved before it is overwritten, as the edge is found from the
    // pair. A blocked frame returns above and leaves lastStick alone, so the next open frame
    // compares with the value from before the wait.
    const engine::Vector2 last = lastStick;
    lastStick = e.leftStick();
    const GameKeyTypes edge = StickEdge(last, lastStick);
    if (edge != GameKeyTypes::None) p->Select(edge);
    else if (e.actionButtonDown() && e.anyKey()) p->Select(GameKeyTypes::Action);
    else if (e.specialActionDown()) p->Reset();
    return nullptr;
}

ChildStatePtr State_SolvePaintingPuzzle::ExitState(CharacterControler& o) {
    if (Gone()) return nullptr;
    PaintingGame* p = paintingGame.get();
    // ExecuteState leaves on isFinished without running the action, so it runs here, whichever way
    // the state is left.
    if (p->isFinished) {
        if (puzzleFinishedAction) puzzleFinishedAction->Action(o.gameObject());
    } else {
        p->Reset();
    }
    return nullptr;
}

}  // namespace tavlin
