// The girl's side of the lifts: she walks to her spot, turns, takes the waiting pose and marks
// herself ready; the boy's jumping state calls her lift. The ladder and the ledge spot differ
// only in where she stands, how she turns and when the stop text shows.
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "game/character_states/ladder.h"
#include "game/character_states/ladder_moves.h"
#include "game/character_states/ledges.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_help_jump_to_ladder.h"
#include "game/character_states/state_help_jump_to_ledge.h"
#include "game/character_states/state_ladder_jumping.h"
#include "game/character_states/state_ledge_jumping.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/input/game_input_event.h"
#include "game/hud/extra_prompt_canvas.h"

namespace tavlin {

namespace {

constexpr const char* kLiftStopText = "PRESS_TO STOP_HELP";
// The walk to a ledge ends anywhere within this distance of her point: for a point at x 5 she may
// stop between 4.8 and 5.2. The ladder spot uses the motor's own threshold instead.
constexpr float kLiftLedgeTolerance = 0.2f;

void LiftShowStopText(bool show) {
    ExtraPromptCanvas* canvas = ExtraPromptCanvas::instance();
    // Asked every frame: only a change reaches the canvas.
    if (!canvas) return;
    // Compares the text itself and not just the showing flag, so the request also goes through
    // while the canvas holds another text.
    if (show && !canvas->Shows(kLiftStopText))
        canvas->ShowText(kLiftStopText);
    else if (!show && canvas->showing)
        canvas->HideText(kLiftStopText);
}

// A pair comes apart at the lift: both children alone again. True when there was one.
bool LiftDissolvePair(CharacterControler& girl) {
    // The caller has to keep the result, because afterwards the roles no longer tell that the two
    // came as a pair; both EnterState methods store it in shouldBoyAutoJump. With no other
    // character present the girl's role is still reset and the result is still true.
    if (!girl.myState.inPair()) return false;
    girl.myState.roleInPair = CharacterState::Role::Alone;
    if (CharacterControler* boy = girl.getOtherCharacter()) boy->myState.roleInPair = CharacterState::Role::Alone;
    return true;
}

void LiftFindAnims(CharacterControler& o, AnimRecord& wait, AnimRecord& go, AnimRecord& walk) {
    wait = FindTagged(o, {"LiftBoy", "Wait"});
    go = FindTagged(o, {"LiftBoy", "Go"});
    walk = FindTagged(o, {"Walk", "Alone", "Slow"});
}

void LiftPlay(CharacterControler& o, const AnimRecord& record, bool loop) {
    // An empty record or a missing animator plays nothing, so callers pass on whatever the tag
    // search gave them without checking it.
    if (record && o.animator) o.animator->SetAnimation(record, loop, true);
}

}  // namespace

// Named, not anonymous: the routine's frame holds these types.
namespace lift_help {

// The girl's walk to her spot, shared by both spots. `Spot` gives the spot's collider, point,
// tolerance, the boy's state for an automatic jump and her turn at the spot.
template <class State, class Spot>
engine::Routine LiftHelperPositioning(CharacterControler* o, State* self, Spot spot) {
    if (o->movement) o->movement->Zero_Speed();
    co_await engine::WaitForNextFrame{};
    // The routine outlives the frame it started in, so after each wait it compares the current
    // state with its own. The test looks at the pointer alone and comes before the next use of
    // self or the spot; a change of state ends the routine here without a ready flag being set.
    if (o->currentState().get() != self) co_return;
    CharacterControler* boy = o->getOtherCharacter();
    engine::Collider2D* zone = spot.Zone();
    engine::Collider2D* boyBody = boy ? boy->GetComponent<engine::Collider2D>() : nullptr;
    // He gets the spot's prompt even when he stood in it before she came.
    if (zone && boyBody && boyBody->IsTouching(zone)) boy->iAmTriggered(zone);
    co_await engine::WaitForNextFrame{};
    if (o->currentState().get() != self) co_return;
    // Control changes hands before the boy is sent into his jump, because LiftJumpExit treats a
    // boy who is not controlled as an error and skips the hand-over to the girl.
    if (o->myState.isControlled) CharacterControler::SwitchCharacters(true);
    if (self->shouldBoyAutoJump) {
        co_await engine::WaitForNextFrame{};
        if (o->currentState().get() != self) co_return;
        // His EnterState looks for the girl's help state and falls back to free move without it,
        // so this has to follow the check that she is still in this state. She has not walked yet:
        // at a ladder his routine waits for liftReady, at a ledge it does not.
        if (boy) boy->stateMachine->SwitchState(spot.BoyJump());
    } else if (spot.isLadder) {
        // At a ladder the text is up during her walk already, and ExecuteState leaves it alone
        // until liftReady is set. A ledge gets its text from ExecuteState once isReady is true.
        LiftShowStopText(true);
    }
    CharacterMotor* motor = o->movement.get();
    while (motor) {
        // The signed distance gives the direction as well as the end of the walk. With the ledge
        // tolerance, a spot at x 12 and the girl at 10 give dx 2 and a move to the right; at 11.9
        // the distance is 0.1 and the loop ends. Without a motor she takes the pose where she
        // stands.
        const float dx = spot.X() - o->transform()->position().x;
        if (std::fabs(dx) <= spot.Tolerance(*motor)) break;
        motor->Command_Move(SignOf(dx));
        LiftPlay(*o, self->walkAnim, true);
        co_await engine::WaitForNextFrame{};
        if (o->currentState().get() != self) co_return;
    }
    if (motor) {
        motor->Zero_Speed();
        spot.Turn(*motor);
    }
    LiftPlay(*o, self->ladderJumpAnim, false);
    // Comes last, after the stop, the turn and the pose, because at a ladder the boy's routine
    // starts his jump as soon as it sees this flag.
    spot.SetReady(true);
}

struct LadderLiftSpot {
    LadderJump* jump;
    static constexpr bool isLadder = true;
    engine::Collider2D* Zone() const { return jump->GetComponent<engine::Collider2D>(); }
    float X() const { return jump->StartPosWorldGirl().x; }
    float Tolerance(const CharacterMotor& motor) const { return motor.moveThereshold; }
    ChildStatePtr BoyJump() const { return std::make_shared<State_LadderJumping>(jump); }
    void Turn(CharacterMotor& motor) const {
        if (!jump->faceRight && motor.isGoingRight()) motor.Flip();
    }
    void SetReady(bool ready) const { jump->liftReady = ready; }
};

struct LedgeLiftSpot {
    DownLedge* ledge;
    State_HelpJumpToLedge* state;
    static constexpr bool isLadder = false;
    engine::Collider2D* Zone() const { return ledge->GetComponent<engine::Collider2D>(); }
    float X() const { return ledge->transform()->position().x + ledge->girlJumpHelpingOffset.x; }
    float Tolerance(const CharacterMotor&) const { return kLiftLedgeTolerance; }
    ChildStatePtr BoyJump() const { return std::make_shared<State_LedgeJumping>(ledge); }
    void Turn(CharacterMotor& motor) const {
        // Flips when her direction differs from the ledge's, whichever way that is: faceRight true
        // while she goes left turns her right, and equal values leave her as she is.
        if (motor.isGoingRight() != ledge->faceRight) motor.Flip();
    }
    void SetReady(bool ready) const { state->isReady = ready; }
};

}  // namespace lift_help

using lift_help::LadderLiftSpot;
using lift_help::LedgeLiftSpot;
using lift_help::LiftHelperPositioning;

// ---- at a ladder ----

ChildStatePtr State_HelpJumpToLadder::EnterState(CharacterControler& o) {
    owner = &o;
    // Done before the spot is checked, so the children are alone again even when the missing
    // ladder sends her straight to free move.
    shouldBoyAutoJump = LiftDissolvePair(o);
    LiftFindAnims(o, ladderJumpAnim, goAnim, walkAnim);
    if (!ladderJump) {
        engine::Log::Error("The girl has no ladder spot to lift the boy at");
        return std::make_shared<State_FreeMove>();
    }
    currentRoutine = o.StartRoutine(LiftHelperPositioning(&o, this, LadderLiftSpot{ladderJump.get()}));
    return nullptr;
}

ChildStatePtr State_HelpJumpToLadder::ExecuteState(CharacterControler& o) {
    // The flag lives on the ladder spot, where the boy's routine reads it too. While it is false
    // neither branch below runs, so the special-action key does not stop her during the walk.
    const bool ready = ladderJump && ladderJump->liftReady;
    if (o.myState.isControlled && ready) {
        if (GameInputEvent::current().specialActionDown()) {
            o.StopRoutine(currentRoutine);
            return std::make_shared<State_FreeMove>();
        }
        LiftShowStopText(true);
    } else if (!o.myState.isControlled && ready) {
        LiftShowStopText(false);
    }
    return nullptr;
}

ChildStatePtr State_HelpJumpToLadder::ExitState(CharacterControler& o) {
    LiftShowStopText(false);
    o.StopRoutine(currentRoutine);
    // The spot outlives this state. A flag left true would let a later boy jump without waiting
    // for a girl to stand ready.
    if (ladderJump) ladderJump->liftReady = false;
    return nullptr;
}

void State_HelpJumpToLadder::GoWithJump() {
    // Called from the boy's routine, which has no controller to pass, hence the owner kept by
    // EnterState.
    if (owner) LiftPlay(*owner, goAnim, false);
}

// ---- at a high ledge ----

ChildStatePtr State_HelpJumpToLedge::EnterState(CharacterControler& o) {
    owner = &o;
    shouldBoyAutoJump = LiftDissolvePair(o);
    LiftFindAnims(o, ladderJumpAnim, goAnim, walkAnim);
    if (!currentLedge) {
        engine::Log::Error("The girl has no ledge to lift the boy at");
        return std::make_shared<State_FreeMove>();
    }
    currentRoutine = o.StartRoutine(LiftHelperPositioning(&o, this, LedgeLiftSpot{currentLedge.get(), this}));
    return nullptr;
}

ChildStatePtr State_HelpJumpToLedge::ExecuteState(CharacterControler& o) {
    if (o.myState.isControlled) {
        // Read whenever she is controlled, ready or not, so unlike at a ladder she can also leave
        // during the walk.
        if (GameInputEvent::current().specialActionDown()) {
            o.StopRoutine(currentRoutine);
            return std::make_shared<State_FreeMove>();
        }
        if (isReady) LiftShowStopText(true);
    } else {
        LiftShowStopText(false);
    }
    return nullptr;
}

ChildStatePtr State_HelpJumpToLedge::ExitState(CharacterControler& o) {
    LiftShowStopText(false);
    o.StopRoutine(currentRoutine);
    isReady = false;
    return nullptr;
}

void State_HelpJumpToLedge::GoWithJump() {
    if (owner) LiftPlay(*owner, goAnim, false);
}

}  // namespace tavlin
