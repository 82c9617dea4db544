/*
 * Brings a child to a ladder's entry point, mounts it and passes it on to the climb. ExecuteState
 * walks the child step by step until it is near enough or the time is up, then changes the motor
 * to ladder movement and starts the embark. The embark's finish callback runs WhenReady, which
 * corrects the height and switches to a short wait holding nextState. If the embark cannot start,
 * WhenReady is called directly.
 */
#include "game/character_states/state_get_on_ladder.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/character_states/ladder_moves.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/character_controler.h"
#include "game/characters/animations.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"

namespace tavlin {

ChildStatePtr State_GetOnLadder::EnterState(CharacterControler& o) {
    readyToGo = false;
    owner = &o;
    if (!ladder) {
        // A trigger left without a ladder by its scene: that end offers nothing.
        engine::Log::Error("Ladder end " + (ladderTrigger ? ladderTrigger->gameObject()->name() : std::string("(none)")) +
                           " has no ladder to get on");
        return std::make_shared<State_FreeMove>();
    }
    if (!nextState) nextState = std::make_shared<State_FreeMove>();
    // The trigger picks the entry point while direction picks the animation, so the two have to
    // agree. A missing trigger counts as the low end.
    enterPosition = ladderTrigger && ladderTrigger->highTrigger ? ladder->highEntryPosition() : ladder->lowEntryPosition();
    aParams = LadderRequest(o, {"Embark", "Ladder", "Alone", direction > 0 ? "Up" : "Down"},
                            {.transitive = false, .zeroMix = true, .endOnHip = true});
    if (aParams) aParams->onFinish.push_back(guard_.Once([this] { WhenReady(); }));
    walk_ = LadderRequest(o, {"Walk", "Alone", "Fast"}, {.loop = true});
    stand_ = LadderRequest(o, {"Idle", "Alone", "Main"}, {.loop = true});
    // Hidden on the way down; State_GetOffLadder shows it again.
    if (direction < 0) ShowLadderShadow(o, false);
    return nullptr;
}

ChildStatePtr State_GetOnLadder::ExecuteState(CharacterControler& o) {
    // After the mount there is nothing left to do per step: WhenReady makes the switch.
    if (readyToGo || !ladder) return nullptr;
    timeElapsed += engine::Time::deltaTime();
    CharacterMotor* motor = o.movement.get();
    const float dx = enterPosition.x - o.transform()->position().x;
    // Distance is measured along x alone, and a child without a motor mounts at once. This step's
    // time is already counted.
    if (motor && std::fabs(dx) > motor->moveThereshold && timeElapsed < kApproachLimit) {
        const float side = SignOf(dx);
        // Chosen anew in each approach step: with no ground ahead the child goes on without
        // gravity towards the entry point.
        motor->SwitchMode(motor->CheckGroundAhead(side) ? CharacterMotor::MovementMode::Standard
                                                        : CharacterMotor::MovementMode::NoGravity);
        motor->toppleCheck = false;
        PlayLadder(o, walk_);
        int n = 0;
        motor->ignoredColliders.clear();
        if (motor->SwipeArea(side, motor->rectSwipeLeft, motor->rectSwipeRight, n)) {
            auto& buffer = motor->ColliderBuffer();
            for (int i = 0; i < n && i < static_cast<int>(buffer.size()); ++i)
                if (buffer[i]) motor->ignoredColliders.emplace_back(buffer[i]);
        }
        // The remaining distance itself is the command, so it shrinks on the way: 0.5 units short
        // of the point passes 0.5, on the left side of it the sign is plus.
        motor->Command_Move(dx);
        return nullptr;
    }
    // Mount: at the entry point, or where the child stands once the approach has taken too long.
    if (motor) motor->Zero_Speed();
    PlayLadder(o, stand_);
    // Equal values mean the wrong heading: the child has to face against turnedRight, so at a
    // ladder turned right it mounts facing left.
    if (motor && motor->isGoingRight() == ladder->turnedRight()) motor->Flip();
    readyToGo = true;
    AimCameraAtHip(o, true);
    if (motor) {
        // Both changes come before the embark starts, so that the ground follower does not work
        // against it.
        if (motor->vertical) motor->vertical->SetEnabled(false);
        motor->SwitchMode(CharacterMotor::MovementMode::Ladder);
    }
    if (!aParams || !o.animator || !o.animator->SetAnimation(aParams)) WhenReady();  // nothing would call back
    return nullptr;
}

void State_GetOnLadder::WhenReady() {
    CharacterControler* o = owner;
    if (!o || !ladder) return;
    PlayLadder(*o, LadderRequest(*o, {"Ladder", "Alone", "IdleLadder"}, {}));
    engine::Transform* t = o->transform();
    const engine::Vector3 p = t->position();
    const bool high = ladderTrigger && ladderTrigger->highTrigger;
    // Brings the child within the ladder's range at the end it used. With a low limit of 1.4, a
    // child at 1.0 is raised to 1.4 and one at 1.6 stays; at the high end the limit lowers
    // instead.
    if (!high && p.y < ladder->worldLowMax()) t->SetPosition({p.x, ladder->worldLowMax(), p.z});
    if (high && p.y > ladder->worldHighMax()) t->SetPosition({p.x, ladder->worldHighMax(), p.z});
    engine::Log::Info("When ready: " + StateClassOf(nextState.get()));
    o->stateMachine->SwitchState(std::make_shared<State_WaitAndExecute>(kReadyWait, nextState));
}

ChildStatePtr State_GetOnLadder::ExitState(CharacterControler& o) {
    // The approach turns this check off in its walking steps, so it is restored here however the
    // state ends.
    if (o.movement) o.movement->toppleCheck = true;
    return nullptr;
}

}  // namespace tavlin
