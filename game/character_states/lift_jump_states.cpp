// The boy's side of the lifts: he walks to his point, turns, jumps with the girl's lift and is
// held below the landing spot while the jump lasts; its end hands him on to the ladder or the
// ledge top. A switch key pressed in the last part of the jump hands control to the girl.
#include <algorithm>
#include <cmath>

#include "engine/animation/skeleton_root_motion.h"
#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "game/character_states/ladder_moves.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_help_jump_to_ladder.h"
#include "game/character_states/state_help_jump_to_ledge.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_ladder_jumping.h"
#include "game/character_states/state_ledge_jumping.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/character_states/state_wait_for_down.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_events_broadcaster.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/input/game_input_event.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

constexpr float kLiftJumpTolerance = 0.2f;

template <class Help>
Help* LiftHelpOf(const CharacterControler* girl) {
    // Null without a girl and also when she is in any other state. The pointer belongs to her
    // state machine, so GoWithJump looks it up afresh at the moment of the jump.
    return girl ? dynamic_cast<Help*>(girl->currentState().get()) : nullptr;
}

void LiftSelected(CharacterControler* boy) {
    if (CharacterEventsBroadcaster* b = CharacterEventsBroadcaster::characterEventsBroadcaster())
        b->OnPlayerSelected.Raise(boy);
}

// The spot's zone is used up: neither child keeps its prompt.
void LiftUseUpZone(engine::Collider2D* zone, CharacterControler* boy) {
    if (!zone) return;
    zone->SetEnabled(false);
    if (CharacterControler* girl = CharacterControler::girl.get()) girl->iAmTriggeredExit(zone);
    if (boy) boy->iAmTriggeredExit(zone);
}

}  // namespace

// Named, not anonymous: the routine's frames hold these types.
namespace lift_jump {

// The walk to his point, the jump with her lift, and the advance-input window, shared by both
// spots. Without root motion the jump itself carries him to the landing spot.
template <class State, class Spot>
engine::Routine LiftJumpPositioning(CharacterControler* o, State* self, Spot spot) {
    CharacterMotor* motor = o->movement.get();
    if (motor) motor->Zero_Speed();
    while (motor) {
        // The same signed walk as the girl's: a point at x 3 with the boy at 5 gives dx -2 and a
        // move to the left, until he is within 0.2 of it. If his state changes on the way, the
        // routine ends before the motor is put in ladder mode.
        const float dx = spot.X() - o->transform()->position().x;
        if (std::fabs(dx) <= kLiftJumpTolerance) break;
        motor->Command_Move(SignOf(dx));
        spot.Walk(*o);
        co_await engine::WaitForNextFrame{};
        if (o->currentState().get() != self) co_return;
    }
    if (motor) {
        motor->Zero_Speed();
        // From here the jump animation or the carry tween sets his position, so his own vertical
        // movement is switched off and the motor leaves its walking mode first. The ledge landing
        // sets the mode back to Standard.
        if (motor->vertical) motor->vertical->SetEnabled(false);
        motor->SwitchMode(CharacterMotor::MovementMode::Ladder);
        spot.Turn(*o, *motor);
    }
    // Registered before the animation is started, so that its end cannot come before there is a
    // callback to land him.
    if (self->ladderJumpAnim) self->ladderJumpAnim->onFinish.push_back(spot.Finish());
    if (spot.isLadder) {
        AimCameraAtHip(*o, true);
        // The girl may still be walking to her place, above all after an automatic jump. The loop
        // ends when she sets liftReady, when the spot is gone, or when he leaves this state.
        while (!spot.GirlReady()) {
            co_await engine::WaitForNextFrame{};
            if (o->currentState().get() != self) co_return;
        }
    } else {
        AimCameraAtHip(*o, true);
    }
    const AnimationRequest& jump = self->ladderJumpAnim;
    // The scale travels with the request, so it has to be set before the request is played.
    // LiftJumpExit puts the root motion back to {1, 1}.
    if (jump) jump->scaleMovement = spot.MovementScale();
    if (!PlayMovePart(*o, jump)) {
        // Nothing would call back: the next step lands him.
        spot.FinishNow();
        co_return;
    }
    // Turns on the position limit in LiftJumpStep. It stays off until now, so the limit does not
    // interfere with the walk to his point.
    self->isJumping = true;
    spot.GoWithJump();
    const float length = AnimationLength(*o, jump);
    // The tween is linear and lasts as long as the animation, so he reaches the landing spot as
    // the jump ends. Its id goes to the state, which lets ExitState stop it early.
    if (!HasRootMotion(*o)) {
        engine::TweenOptions options;
        options.duration = length;
        options.ease = engine::EaseType::linear;
        spot.Carry(engine::tweens::MoveTo(o->transform(), self->landingSpot, options));
    }
    // A jump of 2 seconds with a window of 0.5 waits 1.5 seconds and accepts the switch key for
    // the last half second. A window longer than the jump would give a negative wait, so it
    // becomes 0 and the key counts almost from the start.
    co_await engine::WaitForSeconds{std::max(0.f, length - spot.Window())};
    if (o->currentState().get() != self) co_return;
    self->isAcceptingFrontloadInput = true;
}

// What both spots hand back to their state: its landing callback, the landing at the next step
// and the carry tween.
template <class State>
struct LiftJumpSpotBase {
    State* state;
    AnimationCallbackPtr Finish() const {
        // The callback captures the state and not this spot. The spot lives in the routine's
        // frame, and the routine ends when the input window opens, before the animation does.
        State* s = state;
        return s->guard().Once([s] { s->WhenReady(); });
    }
    // Sets a flag for LiftJumpStep instead of calling WhenReady directly: landing changes the
    // state, and ExitState stops the very routine that makes this call.
    void FinishNow() const { state->finishNow_ = true; }
    void Carry(engine::TweenId id) const { state->carry_ = id; }
};

}  // namespace lift_jump

using lift_jump::LiftJumpPositioning;

namespace {

// Each step: the switch key in the window, and the jump held below and behind the landing spot.
template <class State>
void LiftJumpStep(CharacterControler& o, State& s) {
    // The flag is cleared before landing so that it acts once. The return matters because
    // WhenReady normally moves him to another state, after which this step must not touch his
    // position.
    if (s.finishNow_) {
        s.finishNow_ = false;
        s.WhenReady();
        return;
    }
    // A press before the window opens is not remembered. One inside it stays set until the exit,
    // where it decides who is played next.
    if (s.isAcceptingFrontloadInput && GameInputEvent::current().characterSwitchDown()) s.wasFrontloadInputRecieved = true;
    if (!s.isJumping) return;
    engine::Transform* t = o.transform();
    engine::Vector3 p = t->position();
    const engine::Vector3 spot = s.landingSpot;
    bool moved = false;
    // Height is capped from above only: with the landing spot at y 4, a boy at 4.3 is put back to
    // 4 and one at 3.5 is left to rise.
    if (p.y > spot.y) {
        p.y = spot.y;
        moved = true;
    }
    const bool right = !o.movement || o.movement->isGoingRight();
    // Stops him from passing the spot in the direction he faces. With the spot at x 10, facing
    // right moves 10.2 back to 10 and leaves 9.8 alone; facing left does the reverse. Without a
    // motor he counts as facing right.
    if ((right && p.x > spot.x) || (!right && p.x < spot.x)) {
        p.x = spot.x;
        moved = true;
    }
    if (moved) t->SetPosition(p);
}

// Leaving the jump: the hand-over to the girl, or an error when he was not the one played.
template <class State>
void LiftJumpExit(CharacterControler& o, State& s, engine::TweenId carry, const char* notControlled) {
    // This clean-up comes before the check for control, so it also runs on the error path. The
    // tween has to be stopped, or it would go on moving him while the next state is in charge.
    if (o.animator)
        if (engine::SkeletonRootMotion* motion = o.animator->rootMotion.get()) motion->scale = {1, 1};
    AimCameraAtHip(o, false);
    o.StopRoutine(s.currentRoutine);
    if (carry) engine::tweens::Runner().Kill(carry);
    CharacterControler* girl = o.getOtherCharacter();
    if (!o.myState.isControlled) {
        engine::Log::Error(notControlled);
        return;
    }
    if (!girl) return;
    // With the key pressed, control goes to the girl, who is held for the minimal time between
    // changes before she moves freely. Otherwise she just waits. Both switches take her out of her
    // help state, whose exit hides the stop text and clears her ready flag.
    if (s.wasFrontloadInputRecieved) {
        CharacterControler::ManualSwitch(&o, girl, true);
        girl->stateMachine->SwitchState(
            std::make_shared<State_WaitAndExecute>(o.minimalTimeBetweenChanges, std::make_shared<State_FreeMove>()));
    } else {
        girl->stateMachine->SwitchState(std::make_shared<State_Wait>());
    }
}

}  // namespace

// ---- onto a ladder ----

namespace lift_jump {

// The spot is read through the state at each call, and a missing one gives neutral values: scale
// {1, 1}, no window, and a ready girl, so the wait for her cannot hang.
struct LadderJumpSpot : LiftJumpSpotBase<State_LadderJumping> {
    static constexpr bool isLadder = true;
    LadderJump* jump() const { return state->ladderJump.get(); }
    float X() const { return jump() ? jump()->StartPosWorldBoy().x : 0; }
    void Walk(CharacterControler&) const {}  // he walks without an animation of his own here
    void Turn(CharacterControler&, CharacterMotor& motor) const {
        if (jump() && !jump()->faceRight && !motor.isGoingRight()) motor.Flip();
    }
    bool GirlReady() const { return !jump() || jump()->liftReady; }
    engine::Vector2 MovementScale() const { return jump() ? jump()->movementScale : engine::Vector2{1, 1}; }
    float Window() const { return jump() ? jump()->frontloadingWindow : 0; }
    void GoWithJump() const {
        if (auto* help = LiftHelpOf<State_HelpJumpToLadder>(CharacterControler::girl.get())) help->GoWithJump();
    }
};

}  // namespace lift_jump

using lift_jump::LadderJumpSpot;

ChildStatePtr State_LadderJumping::EnterState(CharacterControler& o) {
    owner = &o;
    helpState = LiftHelpOf<State_HelpJumpToLadder>(CharacterControler::girl.get());
    // A jump needs the girl already in her help state at a ladder and a spot to jump from. Without
    // either he returns to free move and no routine is started.
    if (!helpState || !ladderJump) return std::make_shared<State_FreeMove>();
    ladder = ladderJump->ladder;
    if (Ladder* l = ladder.get()) {
        const engine::Vector3 at = l->transform()->position();
        // The landing spot is the ladder's position raised by lowMax: a ladder at y 1 with a
        // lowMax of 2.5 lands him at 3.5.
        landingSpot = {at.x, at.y + l->lowMax, at.z};
    }
    ladderJumpAnim = LadderRequest(o, {"BoyLift", "Ladder", ladderJump->fastAnim ? "Fast" : "Slow"},
                                   {.transitive = true, .endOnHip = true});
    // The inner braces fill the base struct, which holds the state pointer.
    currentRoutine = o.StartRoutine(LiftJumpPositioning(&o, this, LadderJumpSpot{{this}}));
    return nullptr;
}

ChildStatePtr State_LadderJumping::ExecuteState(CharacterControler& o) {
    LiftJumpStep(o, *this);
    return nullptr;
}

// Reached from the end of the animation or, when none could be played, from LiftJumpStep. The
// zone, the selection event and the spot's action are dealt with first; the state switch is last
// because it runs ExitState and ends the jump.
void State_LadderJumping::WhenReady() {
    CharacterControler* o = owner;
    LadderJump* spot = ladderJump.get();
    if (!o || !spot) return;
    isJumping = false;
    LiftUseUpZone(spot->GetComponent<engine::Collider2D>(), o);
    LiftSelected(o);
    if (spot->boyCatchedLadder) spot->boyCatchedLadder->Action(o->gameObject());
    engine::Log::Info("Boy catched ladder, action");
    Ladder* l = ladder.get();
    auto climb = std::make_shared<State_Ladder>(l, l ? l->lowTrigger.get() : nullptr, spot->boyTriesToGoDownAction.get(),
                                                spot->boyTriesToGoDownTime);
    climb->auto_ = spot->autoclimb;
    o->stateMachine->SwitchState(climb);
}

ChildStatePtr State_LadderJumping::ExitState(CharacterControler& o) {
    LiftJumpExit(o, *this, carry_, "Boy did ladder jump while not being controlled. Something is wrong");
    // LiftJumpExit gets a copy of the id, so the field is cleared here; 0 means there is no tween
    // to stop.
    carry_ = 0;
    return nullptr;
}

// ---- onto a ledge ----

namespace lift_jump {

struct LedgeJumpSpot : LiftJumpSpotBase<State_LedgeJumping> {
    static constexpr bool isLadder = false;
    DownLedge* ledge() const { return state->downLedge.get(); }
    float X() const { return ledge() ? ledge()->transform()->position().x + ledge()->boyJumpOffset.x : 0; }
    void Walk(CharacterControler& o) const { PlayLadder(o, state->walk_); }
    void Turn(CharacterControler& o, CharacterMotor&) const {
        // He turns towards the place where he will stand after the climb, and not by a stored
        // direction as at a ladder. The limit in LiftJumpStep depends on this facing.
        if (ledge() && ledge()->target) FaceTowards(o, ledge()->target->GetPlayerPositionAfterClimbing().x);
    }
    bool GirlReady() const { return true; }  // a ledge spot does not wait for her
    engine::Vector2 MovementScale() const { return ledge() ? ledge()->movementScale : engine::Vector2{1, 1}; }
    float Window() const { return ledge() ? ledge()->frontloadingWindow : 0; }
    void GoWithJump() const {
        if (auto* help = LiftHelpOf<State_HelpJumpToLedge>(CharacterControler::girl.get())) help->GoWithJump();
    }
};

}  // namespace lift_jump

using lift_jump::LedgeJumpSpot;

ChildStatePtr State_LedgeJumping::EnterState(CharacterControler& o) {
    owner = &o;
    helpState = LiftHelpOf<State_HelpJumpToLedge>(CharacterControler::girl.get());
    // The same condition as at a ladder, but with the girl's ledge state: a girl helping at a
    // ladder does not count.
    if (!helpState || !downLedge) return std::make_shared<State_FreeMove>();
    landingSpot = downLedge->GetLandingSpot();
    ladderJumpAnim = LadderRequest(o, {"BoyLift", "Wall", "Fast"}, {.transitive = true, .endOnHip = true});
    walk_ = LadderRequest(o, {"Walk", "Fast", "Alone"}, {.transitive = true});
    currentRoutine = o.StartRoutine(LiftJumpPositioning(&o, this, LedgeJumpSpot{{this}}));
    return nullptr;
}

ChildStatePtr State_LedgeJumping::ExecuteState(CharacterControler& o) {
    LiftJumpStep(o, *this);
    return nullptr;
}

void State_LedgeJumping::WhenReady() {
    CharacterControler* o = owner;
    DownLedge* ledge = downLedge.get();
    if (!o || !ledge) return;
    isJumping = false;
    // Undoes the ladder mode set before the jump, since he goes on by walking on the top. The
    // ladder landing has no such line because he goes on climbing.
    if (CharacterMotor* motor = o->movement.get()) motor->SwitchMode(CharacterMotor::MovementMode::Standard);
    LiftSelected(o);
    UpLedge* top = ledge->target.get();
    // A ledge without a target counts as free to stand on. If the top cannot be moved on at
    // present, he goes to State_WaitForDown instead.
    if (!top || top->canCurrentlyMoveOnTop) {
        if (!o->myState.isControlled)
            engine::Log::Error("Boy finished ledge jumping while not being controlled. Something is wrong.");
        // Must agree with LiftJumpExit, which reads the same flag during the switch: after a press
        // the girl is played and he waits, otherwise he moves freely and she waits.
        if (wasFrontloadInputRecieved)
            o->stateMachine->SwitchState(std::make_shared<State_Wait>());
        else
            o->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    } else {
        o->stateMachine->SwitchState(std::make_shared<State_WaitForDown>(top));
    }
    // Runs after the switch and uses the locals taken at the top, so it does not depend on this
    // state outliving the change.
    LiftUseUpZone(ledge->GetComponent<engine::Collider2D>(), o);
}

ChildStatePtr State_LedgeJumping::ExitState(CharacterControler& o) {
    LiftJumpExit(o, *this, carry_, "Boy did ledge jump while not being controlled. Something is wrong");
    carry_ = 0;
    return nullptr;
}

}  // namespace tavlin
