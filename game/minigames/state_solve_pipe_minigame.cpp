/*
 * Swaps the view to the maze and back around one puzzle. EnterState bars the other child, shows
 * the maze, gives its camera the lead and starts the game; ExecuteState passes on at most one
 * command per frame until isFinished; ExitState undoes the entry however the state is left. The
 * entered_ flag links the two ends, so an entry without a maze leaves cameras and children
 * untouched.
 */
#include "game/minigames/state_solve_pipe_minigame.h"

#include <memory>

#include "game/camera/pelvorn.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/minigames/pipe_minigame.h"

namespace tavlin {

State_SolvePipeMinigame::State_SolvePipeMinigame(PipeMinigame* maze, Pelvorn* mazeCamera, Pelvorn* childrenCamera,
                                                 GameplayAction* finished)
    : game(maze), cameraMinigame(mazeCamera), cameraDziewczynka(childrenCamera), puzzleFinishedAction(finished) {}

ChildStatePtr State_SolvePipeMinigame::EnterState(CharacterControler& o) {
    PipeMinigame* maze = game.get();
    if (!maze) return nullptr;
    entered_ = true;
    if (CharacterControler* other = o.getOtherCharacter()) other->canChangeTo = false;
    if (o.movement) o.movement->Zero_Speed();
    maze->gameObject()->SetActive(true);
    if (Pelvorn* camera = cameraMinigame.get()) {
        camera->SetAsLeadingCamera();
        camera->RemoveAllCameraTargets(0);
    }
    maze->InitGame();
    if (o.animator) o.animator->SetAnimation(LoopRequest(FindTagged(o, {"Idle"})));
    return nullptr;
}

ChildStatePtr State_SolvePipeMinigame::ExecuteState(CharacterControler& o) {
    PipeMinigame* maze = game.get();
    if (!maze) return std::make_shared<State_FreeMove>();
    // The win is tested before blocked(), so a finished maze that still reports blocked cannot
    // hold the child here. ExitState hides the maze again, for exits that do not pass this way.
    if (maze->isFinished) {
        maze->gameObject()->SetActive(false);
        if (puzzleFinishedAction) puzzleFinishedAction->Action(o.gameObject());
        return std::make_shared<State_FreeMove>();
    }
    if (maze->blocked()) return nullptr;
    e = GameInputEvent::current();
    const engine::Vector2 stick = e.leftStick();
    // The action key goes before the stick and x before y, so a stick at (0.2, -0.9) moves Right
    // although it points mostly down.
    if (e.actionButtonDown()) maze->Action();
    else if (stick.x < 0) maze->Move(GameKeyTypes::Left);
    else if (stick.x > 0) maze->Move(GameKeyTypes::Right);
    else if (stick.y < 0) maze->Move(GameKeyTypes::Down);
    else if (stick.y > 0) maze->Move(GameKeyTypes::Up);
    return nullptr;
}

ChildStatePtr State_SolvePipeMinigame::ExitState(CharacterControler& o) {
    if (!entered_) return nullptr;
    if (PipeMinigame* maze = game.get()) maze->gameObject()->SetActive(false);
    CharacterControler* other = o.getOtherCharacter();
    if (Pelvorn* camera = cameraDziewczynka.get()) {
        camera->SetAsLeadingCamera();
        // The old targets go before the children are added, so repeated visits do not pile up
        // targets.
        camera->RemoveAllCameraTargets(0);
        camera->AddCameraTarget(o.transform(), 1, 1, 0, {0, 0});
        if (other) camera->AddCameraTarget(other->transform(), 1, 1, 0, {0, 0});
    }
    if (other) other->canChangeTo = true;
    return nullptr;
}

}  // namespace tavlin
