/*
 * Takes a child off a ladder: EnterState prepares the animation requests, and ExecuteState counts
 * two calls and starts the disembark on the third. WaitForEnd then hands the child back to
 * standard movement and sets finished_, which later ExecuteState calls wait for. From then on a
 * step either walks the child further past a blocker or stops it and returns the state chosen by
 * Next.
 */
#include "game/character_states/state_get_off_ladder.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/character_states/ladder_moves.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/characters/animations.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

ChildStatePtr State_GetOffLadder::EnterState(CharacterControler& o) {
    owner = &o;
    if (ladder && ladder->shadowEnableDelay > 0) {
        // The routine captures the child rather than this state; ExitState stops it and shows the
        // shadow itself, so leaving before the delay has run out ends with the same result.
        CharacterControler* child = &o;
        shadowRoutine_ = o.Invoke(ladder->shadowEnableDelay, [child] { ShowLadderShadow(*child, true); });
    }
    aParams = LadderRequest(o, {"Alone", "Ladder", "Disembark", direction > 0 ? "Up" : "Down"},
                            {.transitive = false, .zeroMix = true, .endOnHip = true});
    if (aParams) aParams->onFinish.push_back(guard_.Once([this] { WaitForEnd(); }));
    idle_ = LadderRequest(o, {"Idle", "Alone", "Main"}, {});
    walkOut_ = LadderRequest(o, {"Walk", "Alone", "Fast"}, {.loop = true, .zeroMix = true});
    done_ = LadderRequest(o, {"Idle", "Alone", "Main"}, {.loop = true, .zeroMix = true});
    return nullptr;
}

// Reached from the disembark's finish callback, or straight from ExecuteState when that animation
// cannot be started. The motor is back in Standard mode before finished_ is set, so the walk-out
// never runs in the ladder's mode.
void State_GetOffLadder::WaitForEnd() {
    CharacterControler* o = owner;
    if (!o) return;
    PlayLadder(*o, idle_);
    if (ladder && ladder->onGetOffLadder) ladder->onGetOffLadder->Action(o->gameObject());
    if (CharacterMotor* motor = o->movement.get()) {
        if (motor->vertical) motor->vertical->SetEnabled(true);
        motor->SwitchMode(CharacterMotor::MovementMode::Standard);
    }
    finished_ = true;
}

ChildStatePtr State_GetOffLadder::ExecuteState(CharacterControler& o) {
    if (numberOfFrames < kCountedSteps) {
        ++numberOfFrames;
        return nullptr;
    }
    if (numberOfFrames == kCountedSteps) {
        ++numberOfFrames;
        // Without the animation nothing would call back and the child would hang on the ladder.
        if (!aParams || !o.animator || !o.animator->SetAnimation(aParams)) WaitForEnd();
        return nullptr;
    }
    if (!finished_) return nullptr;
    CharacterMotor* motor = o.movement.get();
    const float side = ladder && ladder->turnedRight() ? 1.f : -1.f;
    // timeElapsed grows just in blocked steps, so the limit measures walking out and not the
    // disembark. Past it the child goes on to the next state even if still blocked.
    if (motor && timeElapsed < kWalkOutLimit) {
        int n = 0;
        motor->SwipeArea(side, motor->rectSwipeLeft, motor->rectSwipeRight, n);
        auto& buffer = motor->ColliderBuffer();
        const int count = std::min<int>(n, static_cast<int>(buffer.size()));
        bool blocked = false;
        for (int i = 0; i < count; ++i)
            if (buffer[i] && buffer[i]->gameObject()->tag() == "Block") blocked = true;
        if (blocked) {
            timeElapsed += engine::Time::deltaTime();
            PlayLadder(o, walkOut_);
            // The list is rebuilt from this step's hits, tagged or not, so colliders already left
            // behind drop out of it.
            motor->ignoredColliders.clear();
            for (int i = 0; i < count; ++i)
                if (buffer[i]) motor->ignoredColliders.emplace_back(buffer[i]);
            motor->Command_Move(side * motor->maxSpeed);
            return nullptr;
        }
    }
    if (motor) {
        motor->Zero_Speed();
        motor->ignoredColliders.clear();
    }
    PlayLadder(o, done_);
    return Next(o);
}

ChildStatePtr State_GetOffLadder::Next(CharacterControler& o) {
    // A state handed over by the caller wins over control and pairing.
    if (nextState) return nextState;
    if (o.myState.isControlled) return std::make_shared<State_FreeMove>();
    if (o.myState.inPair()) return std::make_shared<State_MoveAfter>();
    return std::make_shared<State_Wait>();
}

ChildStatePtr State_GetOffLadder::ExitState(CharacterControler& o) {
    if (shadowRoutine_) o.StopRoutine(shadowRoutine_);
    ShowLadderShadow(o, true);
    AimCameraAtHip(o, false);
    return nullptr;
}

}  // namespace tavlin
