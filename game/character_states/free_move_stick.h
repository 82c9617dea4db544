#pragma once
// What free movement and its conveyor-belt copy do alike with the stick and the idle loop. The
// stick's x goes into the motor: a held stick moves the child; a released one decays towards 0
// at the state's rate until the idle plays, when the speed is zeroed outright.
#include <cmath>

#include "game/character_states/child_animation.h"
#include "game/characters/character_controler.h"
#include "game/characters/animations.h"
#include "game/input/game_input_event.h"
#include "game/characters/character_motor.h"

namespace tavlin {

// `command` is how the motor takes the value (turning or not). False when a held stick was
// refused by the motor and `endWhenRefused` asks the step to end there.
template <class S>
bool FreeMoveSendStick(S& state, CharacterMotor& motor, float mv, float dt, bool (CharacterMotor::*command)(float),
                       bool endWhenRefused) {
    if (mv != 0) {
        if (state.idle) CharacterControler::EndIdleSwitching();
        state.timeCurrent += dt;
        if (!(motor.*command)(mv) && endWhenRefused) return false;  // blocked or toppled
        state.safeToStop = false;
        state.idle = false;
        state.lastIdleTime = 0;
        state.lastX = mv;
        return true;
    }
    state.idle = true;
    if (!state.safeToStop) state.WalkStopCallback();
    if (state.safeToStop) {
        state.timeCurrent = 0;
        motor.Zero_Speed();
    } else {
        const float step = state.releaseMoveDump * dt;
        state.lastX = std::fabs(state.lastX) <= step ? 0.f : state.lastX - SignOf(state.lastX) * step;
        state.timeCurrent += dt;
        (motor.*command)(state.lastX);
    }
    state.lastIdleTime += dt;
    return true;
}

// The stick up and down, the hold key and the action key, in that order, through the state's
// resolvers: the first state found, or none; `endStep` is set when the action key took an item.
template <class S>
ChildStatePtr FreeMoveResolveKeys(S& state, CharacterControler& o, const GameInputEvent& e, bool& endStep) {
    bool otherReasonToEnd = false;
    if (e.leftStick().y > 0)
        if (ChildStatePtr next = state.ResolveUpMovements(o, e)) return next;
    if (e.leftStick().y < 0)
        if (ChildStatePtr next = state.ResolveDownMovements(o, e)) return next;
    if (e.holdTouchDown())
        if (ChildStatePtr next = state.ResolveHoldGesture(o, e, otherReasonToEnd)) return next;
    if (e.actionButtonDown()) {
        if (ChildStatePtr next = state.ResolveActionPressed(o, e, otherReasonToEnd)) return next;
        endStep = otherReasonToEnd;
    }
    return nullptr;
}

// The idle loop callback's common start: the motor when the callback goes on (the state still
// runs, did not just choose an idle, and has a motor and animations), else none.
template <class S>
CharacterMotor* FreeMoveIdleLoopMotor(S& state) {
    if (!state.owner || state.owner->currentState().get() != &state) return nullptr;
    if (state.changeThisFrame) {
        state.changeThisFrame = false;
        return nullptr;
    }
    return state.owner->animator ? state.owner->movement.get() : nullptr;
}

// Plays an idle looped, with the state's loop callback on it.
template <class S>
void FreeMovePlayIdle(S& state, AnimRecord record) {
    AnimationRequest r = LoopRequest(std::move(record));
    r->onLoop.push_back(state.guard.Repeated([&state] { state.HandleAnimationEnd(); }));
    state.owner->animator->SetAnimation(r);
}

}  // namespace tavlin
