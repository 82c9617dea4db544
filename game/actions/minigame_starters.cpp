/*
 * Routes a stage's request to the right minigame, in one of a few ways. Many starters find the
 * acting child from the object that fired them and switch its state machine to the game's state,
 * passing either the references it needs or the starter itself. Others call the game directly, and
 * some only check their conditions and log the request. The clock starter and the window stopper
 * choose their child themselves, as the controlled one and the boy.
 */
#include "game/actions/minigame_starters.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/character_states/state_clock_minigame.h"
#include "game/character_states/state_play_anim.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_printer_handle.h"
#include "game/character_states/state_solve_dishes_minigame.h"
#include "game/character_states/state_solve_belly.h"
#include "game/character_states/state_watch_window.h"
#include "game/camera/pelvorn.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/minigames/gravity_pad_game.h"
#include "game/minigames/clock_minigame.h"
#include "game/minigames/key_pad.h"
#include "game/minigames/dishes_game.h"
#include "game/minigames/machine_stand_ins.h"
#include "game/minigames/painting_game.h"
#include "game/minigames/pipe_minigame.h"
#include "game/minigames/minigame_house.h"
#include "game/minigames/skrzyneczka_minigame.h"
#include "game/minigames/state_solve_gravity_pad.h"
#include "game/minigames/state_solve_painting_puzzle.h"
#include "game/minigames/state_solve_pipe_minigame.h"
#include "game/minigames/state_solve_phone.h"
#include "game/minigames/state_solve_walizka.h"
#include "game/minigames/walizka.h"
#include "game/minigames/wall_minigame.h"
#include "game/scripting/child_rules.h"

namespace tavlin {

namespace {

// The one line a starter of a game not built yet leaves: which action asked for which game.
void StarterGameMissing(const GameplayAction& action, const char* actionClass, const char* gameClass,
                        const engine::Component* game) {
    std::string line = std::string(actionClass) + " '" + action.name() + "': " + gameClass;
    // An action named "start" and a machine named "press" give "GA_Start_Printer 'start':
    // PrintMachine 'press' is not built yet"; a null game just leaves out the second name.
    if (game) line += " '" + game->gameObject()->name() + "'";
    engine::Log::Info(line + " is not built yet");
}

// The acting child: the child whose object called the action.
CharacterControler* StarterActingChild(const GameplayAction& action) { return ChildOf(action.objectUsing.get()); }

// Switches the acting child, if any, to a game's own state.
void StarterSwitchActingChild(const GameplayAction& action, ChildStatePtr state) {
    // The caller has already built the state by now. Without a child or state machine it is simply
    // destroyed, so its constructor runs even when no game starts.
    CharacterControler* child = StarterActingChild(action);
    if (child && child->stateMachine) child->stateMachine->SwitchState(std::move(state));
}

}  // namespace

void GA_Activate_House_Minigame::PerformedAction() {
    if (!house) return;
    // The upgrade comes before the child check, so a scripted event with no child behind it can
    // still apply it.
    if (upgrade) {
        // auto&& binds to plain elements and also to the temporary proxies that a
        // std::vector<bool> yields, which auto& would refuse.
        for (auto&& entry : house->active) entry = true;
        if (house->up) house->up->SetActive(true);
        if (house->down) house->down->SetActive(true);
        return;
    }
    if (!StarterActingChild(*this)) return;
    StarterGameMissing(*this, "GA_Activate_House_Minigame", "MinigameHouse", house.get());
}

void GA_Dishes_Minigame::PerformedAction() {
    StarterSwitchActingChild(*this, std::make_shared<State_SolveDishesMinigame>(dishesGamePrefab.get(),
                                                                                puzzleFinishedAction.get()));
}

// The drag game is the painting puzzle: this differs from the dishes starter only in the state and
// the prefab it passes.
void GA_Drag_Minigame::PerformedAction() {
    StarterSwitchActingChild(*this, std::make_shared<State_SolvePaintingPuzzle>(paintingGamePrefab.get(),
                                                                                puzzleFinishedAction.get()));
}

// The acting child takes the board; the other stands still beside it.
void GA_GravityPadGame::PerformedAction() {
    CharacterControler* child = StarterActingChild(*this);
    if (!child || !child->stateMachine) return;
    // Tested before either child is switched, so a missing board leaves both in the states they
    // had.
    if (!gamePrefab) {
        engine::Log::Error("GA_GravityPadGame '" + name() + "': no board to play");
        return;
    }
    // The state receives this action rather than separate fields, which gives it access to the
    // overlays, lights, rotators and follow-up actions set here.
    child->stateMachine->SwitchState(std::make_shared<State_SolveGravityPadGame>(this));
    if (CharacterControler* other = child->getOtherCharacter())
        if (other->stateMachine) other->stateMachine->SwitchState(std::make_shared<State_Play_Anim>());
}

void GA_PipeMinigameStart::PerformedAction() {
    StarterSwitchActingChild(*this, std::make_shared<State_SolvePipeMinigame>(gamePrefab.get(), cameraMinigame.get(),
                                                                              cameraDziewczynka.get(),
                                                                              puzzleFinishedAction.get()));
}

void GA_Start_Clock::PerformedAction() {
    CharacterControler* child = CharacterControler::currentlyControlling();
    if (!child) return;
    CharacterControler* other = child->getOtherCharacter();
    // While the other child is at the clock the request is dropped, so the two never work it
    // together.
    if (other && other->IsInState<State_ClockMinigame>()) return;
    ClockMiniGame* game = clock.get();
    // Checked before the roles change, so a missing clock does not break up the pair.
    if (!game) {
        engine::Log::Error("GA_Start_Clock '" + name() + "': no clock to set");
        return;
    }
    // Only a leading child dissolves the pair, and then both roles become Alone. A child in any
    // other role keeps it, as does its partner.
    if (child->myState.roleInPair == CharacterState::Role::Lead) {
        child->myState.roleInPair = CharacterState::Role::Alone;
        if (other) other->myState.roleInPair = CharacterState::Role::Alone;
    }
    if (!child->stateMachine) return;
    // The standing point is relative to the clock: a clock at (4, 0, 0) with pointToStand (1, 0,
    // 0) gives (5, 0, 0). The walk uses a fixed speed of 5, not the child's own maximum, and
    // carries the clock state to follow it.
    const engine::Vector3 post = game->transform()->position() + game->pointToStand;
    child->stateMachine->SwitchState(
        std::make_shared<State_GoToPoint>(5.f, post, std::make_shared<State_ClockMinigame>(game, this)));
}

void GA_Start_Printer::PerformedAction() {
    if (!machine) return;
    StarterGameMissing(*this, "GA_Start_Printer", "PrintMachine", machine.get());
}

void GA_StartPrinterHandle::PerformedAction() {
    if (!machine || machine->handleBusy) return;
    CharacterControler* child = StarterActingChild(*this);
    // A child already in the handle state is turned away as well, even if handleBusy is not set.
    if (!child || child->IsInState<State_PrinterHandle>()) return;
    StarterGameMissing(*this, "GA_StartPrinterHandle", "PrintMachine", machine.get());
}

void GA_StatePrinterButton::PerformedAction() {
    // The button has its own busy flag, so a busy handle does not block it.
    if (!machine || machine->buttonBusy) return;
    if (!StarterActingChild(*this)) return;
    StarterGameMissing(*this, "GA_StatePrinterButton", "PrintMachine", machine.get());
}

void GA_Start_Wire_Puzzle::PerformedAction() {
    if (puzzle) StarterGameMissing(*this, "GA_Start_Wire_Puzzle", "WirePuzzle", puzzle.get());
}

void GA_End_Wire_Puzzle::PerformedAction() {
    if (puzzle) StarterGameMissing(*this, "GA_End_Wire_Puzzle", "WirePuzzle", puzzle.get());
}

void GA_Wire_Computer_Add_Generator::PerformedAction() {
    if (puzzle) StarterGameMissing(*this, "GA_Wire_Computer_Add_Generator", "WirePuzzle", puzzle.get());
}

void GA_Start_Zdjecie_Minigame::PerformedAction() {
    // Only the child is required; without a picture game the request is still logged, just without
    // an object name.
    if (!StarterActingChild(*this)) return;
    StarterGameMissing(*this, "GA_Start_Zdjecie_Minigame", "ZdjecieMinigame", zdjecie.get());
}

void GA_Wall_Minigame::PerformedAction() {
    if (wall) wall->WallActivate();
}

void GA_Use_Pad::PerformedAction() {
    if (target) target->turnOn();
}

void GA_Use_Skrzyneczka::PerformedAction() {
    if (target) target->turnOn();
}

void GA_Start_RobotProgrammingRadio::PerformedAction() {
    if (!target) return;
    target->gameObject()->SetActive(true);
    target->turnOn(objective, camera.get());
}

void GA_Stop_RobotProgramingRadio::PerformedAction() {
    if (!target) return;
    target->gameObject()->SetActive(true);
    target->turnOff();
}

// As with the phone, the state gets the whole starter, so it can reach the belly, the camera and
// the onSolved action through it.
void GA_Start_Belly::PerformedAction() { StarterSwitchActingChild(*this, std::make_shared<State_SolveBelly>(this)); }

void GA_Start_Phone::PerformedAction() { StarterSwitchActingChild(*this, std::make_shared<State_SolvePhone>(this)); }

void GA_Walizka::PerformedAction() {
    if (!walizka) return;
    // Counts as a normal outcome, hence an info line and not an error; the child keeps its current
    // state.
    if (walizka->solved) {
        engine::Log::Info("GA_Walizka '" + name() + "': the suitcase '" + walizka->gameObject()->name() +
                          "' is solved already");
        return;
    }
    StarterSwitchActingChild(*this, std::make_shared<State_SolveWalizka>(walizka.get()));
}

void GA_StopWindow::PerformedAction() {
    CharacterControler* boy = CharacterControler::boy.get();
    if (!boy) return;
    // The cast gives null unless the boy is watching a window right now, so a late or repeated
    // stop does nothing. The shared pointer also keeps the state alive through GoBackFromWindow,
    // should that call make the boy leave it.
    auto watching = std::dynamic_pointer_cast<State_WatchWindow>(boy->currentState());
    if (!watching) return;
    // The window is optional: without one the boy is still sent back.
    if (window) window->StopShowing();
    watching->GoBackFromWindow();
}

void GA_Pipe115::PerformedAction() {
    if (!StarterActingChild(*this)) return;
    StarterGameMissing(*this, "GA_Pipe115", "State_Pipe115", nullptr);
}

void GA_Fill_Pipe::PerformedAction() {
    Pipe* target = pipe.get();
    if (!target) return;
    // Each use holds its own subscription until the next filled event.
    auto token = std::make_shared<engine::Event<Pipe*>::Token>();
    // The event may come long after this use, so the handler holds Refs and tests them instead of
    // trusting raw pointers. The token sits behind a shared pointer because the handler is created
    // before Subscribe returns the token; a plain copy would capture it still unset.
    engine::Ref<GA_Fill_Pipe> self = this;
    engine::Ref<Pipe> source = target;
    *token = target->OnFilled.Subscribe([self, source, token](Pipe* filled) {
        // Unsubscribing comes first, so a filled event raised by the follow-up action does not run
        // this handler again.
        if (source) source->OnFilled.Unsubscribe(*token);
        if (self) self->Pipe_OnFilled(filled);
    });
    StarterGameMissing(*this, "GA_Fill_Pipe", drain ? "Pipe (drain)" : "Pipe (fill)", target);
}

void GA_Fill_Pipe::Pipe_OnFilled(Pipe*) {
    // The follow-up action is given this action's own object, not the child who fired the use. The
    // pipe argument is ignored, since each subscription belongs to a single pipe anyway.
    if (onPipeFilled) onPipeFilled->Action(gameObject());
}

}  // namespace tavlin
