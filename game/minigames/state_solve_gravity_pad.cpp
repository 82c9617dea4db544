/*
 * Drives two children through the gravity pad puzzle, from the opening lights to the handover
 * afterwards. EnterState blocks the board, looks up both children's animations and starts the
 * light routine, which leads to the overlay fade that unblocks the board. ExecuteState then turns
 * the stick into board moves, matching poses and spinning rotators until the board reports that it
 * is finished. Finish runs once and passes each child to its return action, or to a fallback state
 * if there is none.
 */
#include "game/minigames/state_solve_gravity_pad.h"

#include <memory>

#include "engine/animation/rotator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/minigame_starters.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/minigames/gravity_pad_game.h"

namespace tavlin {

namespace {

using GravityPadObjects = std::vector<engine::Ref<engine::GameObject>>;
using GravityPadRotators = std::vector<engine::Ref<engine::Rotator>>;

void GravityPadShow(const GravityPadObjects& list, bool on) {
    for (const auto& object : list)
        if (object) object->SetActive(on);
}

void GravityPadSpin(const GravityPadRotators& list, bool on) {
    for (const auto& r : list)
        if (r) r->SetEnabled(on);
}

// The overlays fade from 1 by the frame time, then the board takes input.
engine::Routine GravityPadOverlayFade(engine::Ref<GA_GravityPadGame> action, engine::Ref<GravityPadGame> board) {
    // The alpha drops by elapsed seconds, so the fade takes about one second at any frame rate.
    // The board is unblocked at the end even if the action has gone.
    float v = 1;
    while (v > 0) {
        co_await engine::WaitForEndOfFrame{};
        if (action)
            for (const auto& overlay : action->nakladka) {
                auto* r = overlay ? overlay->GetComponent<engine::SpriteRenderer>() : nullptr;
                if (!r) continue;
                engine::Color c = r->color();
                c.a = v;
                r->SetColor(c);
            }
        v -= engine::Time::deltaTime();
    }
    if (board) board->blocked = false;
}

// The second lights come on one by one after a short pause; then the overlays fade.
engine::Routine GravityPadLights(engine::Ref<GA_GravityPadGame> action, engine::Ref<GravityPadGame> board) {
    co_await engine::WaitForSeconds{0.4f};
    if (action)
        for (const auto& light : action->swiatla2) {
            // The wait comes before the null test, so an empty entry still takes its 0.1 seconds.
            // Five entries bring the fade after about 0.4 + 0.5 = 0.9 seconds.
            co_await engine::WaitForSeconds{0.1f};
            if (light) light->SetActive(true);
        }
    if (board) board->StartRoutine(GravityPadOverlayFade(action, board));
}

// Flip is called only when the facing differs, because ExecuteState comes here on every run with
// the stick held.
void GravityPadFace(CharacterControler* child, bool right) {
    if (child && child->movement && child->movement->isGoingRight() != right) child->movement->Flip();
}

void GravityPadAnimate(CharacterControler* child, const AnimationRequest& request) {
    if (child && child->animator && request) child->animator->SetAnimation(request);
}

}  // namespace

State_SolveGravityPadGame::State_SolveGravityPadGame(GA_GravityPadGame* action) : gameAction(action) {
    game = action ? action->gamePrefab.get() : nullptr;
}

// Without a board or an action nothing is set up, and the next ExecuteState returns
// State_FreeMove.
ChildStatePtr State_SolveGravityPadGame::EnterState(CharacterControler& o) {
    GravityPadGame* board = game.get();
    GA_GravityPadGame* action = gameAction.get();
    if (!board || !action) return nullptr;
    board->blocked = true;
    GravityPadShow(action->swiatla, true);
    // The routines run on the board: its object shows first.
    board->gameObject()->SetActive(true);
    board->StartRoutine(GravityPadLights(gameAction, game));
    CharacterControler* other = o.getOtherCharacter();
    move = LoopRequest(FindTagged(o, {"Walk", "Fast", "Alone"}));
    idle = LoopRequest(FindTagged(o, {"Idle", "Alone", "Main"}));
    if (other) {
        moveOther = LoopRequest(FindTagged(*other, {"Walk", "Fast", "Alone"}));
        idleOther = LoopRequest(FindTagged(*other, {"Idle", "Alone", "Main"}));
        other->canChangeTo = false;
    }
    if (o.movement) o.movement->Zero_Speed();
    // Play picks from the requests stored above, so the lookups have to come first.
    Play(o, Pose::Idle);
    return nullptr;
}

// An unchanged pose returns early, so holding the stick does not request the walk animation again
// on each run.
void State_SolveGravityPadGame::Play(CharacterControler& o, Pose pose) {
    if (pose == pose_) return;
    pose_ = pose;
    CharacterControler* other = o.getOtherCharacter();
    GravityPadAnimate(&o, pose == Pose::Move ? move : idle);
    GravityPadAnimate(other, pose == Pose::Move ? moveOther : idleOther);
}

// Called from both Finish and ExitState, so it also cleans up when the state is left before the
// puzzle is solved. It writes fixed values, so a second run changes nothing more.
void State_SolveGravityPadGame::Tidy() {
    GA_GravityPadGame* action = gameAction.get();
    if (!action) return;
    GravityPadShow(action->nakladka, true);
    GravityPadShow(action->swiatla, false);
    GravityPadSpin(action->kidRotatorLeft, false);
    GravityPadSpin(action->kidRotatorRight, false);
}

// finished_ is set first, because the board stays finished and ExecuteState may run again. Both
// children get canChangeTo back before the return actions run.
void State_SolveGravityPadGame::Finish(CharacterControler& o) {
    finished_ = true;
    Tidy();
    Play(o, Pose::Idle);
    CharacterControler* other = o.getOtherCharacter();
    o.canChangeTo = true;
    if (other) other->canChangeTo = true;
    // Held so that the actions may switch this state away.
    engine::Ref<GA_GravityPadGame> action = gameAction;
    const std::string who = "GA_GravityPadGame '" + action->name() + "': ";
    if (GameplayAction* back = action->return1.get()) {
        back->Action(o.gameObject());
    } else {
        engine::Log::Error(who + "no return1 for the child at the board: it moves freely");
        if (o.stateMachine) o.stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    }
    if (other) {
        if (GameplayAction* back = action->return2.get()) {
            back->Action(other->gameObject());
        } else {
            engine::Log::Error(who + "no return2 for the other child: it waits");
            if (other->stateMachine) other->stateMachine->SwitchState(std::make_shared<State_Wait>());
        }
    }
    // Runs last, after both children have been handed on.
    if (GameplayAction* done = action->puzzleFinishedAction.get()) done->Action(o.gameObject());
}

ChildStatePtr State_SolveGravityPadGame::ExecuteState(CharacterControler& o) {
    GravityPadGame* board = game.get();
    GA_GravityPadGame* action = gameAction.get();
    if (!board || !action) {
        // Finish is not reached on this path, so the other child is released here.
        if (CharacterControler* other = o.getOtherCharacter()) other->canChangeTo = true;
        return std::make_shared<State_FreeMove>();
    }
    // Tested before blocked, so a finished board is handled even while it is blocked.
    if (board->isFinished) {
        if (!finished_) Finish(o);
        return nullptr;
    }
    if (board->blocked) return nullptr;
    e = GameInputEvent::current();
    const float x = e.leftStick().x;
    CharacterControler* other = o.getOtherCharacter();
    if (x != 0) {
        const bool right = x > 0;
        GravityPadFace(&o, right);
        GravityPadFace(other, right);
        Play(o, Pose::Move);
        board->Move(right ? GameKeyTypes::Right : GameKeyTypes::Left);
        GravityPadSpin(action->kidRotatorLeft, !right);
        GravityPadSpin(action->kidRotatorRight, right);
    } else {
        Play(o, Pose::Idle);
        // With no sideways input the board still gets a call on each run, with Up in place of a
        // direction.
        board->Move(GameKeyTypes::Up);
        GravityPadSpin(action->kidRotatorLeft, false);
        GravityPadSpin(action->kidRotatorRight, false);
    }
    return nullptr;
}

ChildStatePtr State_SolveGravityPadGame::ExitState(CharacterControler&) {
    Tidy();
    return nullptr;
}

}  // namespace tavlin
