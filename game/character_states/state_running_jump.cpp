/*
 * Moves the child straight through its transform along a height curve, with the motor's speed at
 * zero meanwhile. Enter fixes the direction, landing x and distance once. Each step then works out
 * its progress from the current x alone, so no timer is kept. Exit resets the animation speed, and
 * gives the motor its earlier speed back only if the stick is still held sideways.
 */
#include "game/character_states/state_running_jump.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/running_jump.h"
#include "game/input/game_input_event.h"

namespace tavlin {

ChildStatePtr State_RunningJump::EnterState(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    if (motor) {
        previousSpeed = motor->currentSpeed();
        motor->Zero_Speed();
    }
    if (o.animator) {
        auto request = std::make_shared<AnimationParams>(FindTagged(o, {"Jump", "Long"}));
        o.animator->SetAnimation(request);
    }
    if (!jump) jump = o.nearbyObjects.currentJumpLedge;
    RunningJump* spot = jump.get();
    const engine::Vector3 at = o.transform()->position();
    startingy = at.y;
    if (!spot) {
        // Nowhere to jump to: land where it stands.
        x = at.x;
        // Zero distance makes the first step finish at once, before the division by maxdis.
        maxdis = 0;
        return nullptr;
    }
    curve = spot->curve;
    canChangeFrom = !spot->lockState;
    movingSpeed = spot->speed;
    const float spotX = spot->transform()->position().x;
    if (spotX < at.x) {
        goingLeft = -1;
        // The landing is set by the collider on the far side from the child; without that collider
        // it is the spot's own x.
        x = spotX + (spot->leftCol ? spot->leftCol->offset().x : 0);
    } else {
        goingLeft = 1;
        x = spotX + (spot->rightCol ? spot->rightCol->offset().x : 0);
    }
    maxdis = std::fabs(at.x - x);
    if (o.animator) o.animator->SetAnimationsTimeScale(spot->animationSpeed);
    return nullptr;
}

ChildStatePtr State_RunningJump::ExecuteState(CharacterControler& o) {
    engine::Transform* t = o.transform();
    const engine::Vector3 at = t->position();
    const float diff = at.x - x;
    // The product turns non-negative once the landing is reached or passed: going right to x = 10,
    // it is -1 at 9 and 0.2 at 10.2.
    if (goingLeft * diff >= 0 || maxdis <= 0) {
        canChangeFrom = true;
        if (!state_FreeMove) state_FreeMove = std::make_shared<State_FreeMove>();
        return state_FreeMove;
    }
    const float nx = at.x + movingSpeed * goingLeft * engine::Time::deltaTime();
    // With maxdis 4 and 1 left to go, the curve is read at (4 - 1) / 4 = 0.75.
    const float y = startingy + curve.Evaluate((maxdis - std::fabs(diff)) / maxdis);
    t->SetPosition({nx, y, at.z});
    return nullptr;
}

ChildStatePtr State_RunningJump::ExitState(CharacterControler& o) {
    if (o.animator) o.animator->SetAnimationsTimeScale(1);
    if (o.movement && GameInputEvent::current().leftStick().x != 0) o.movement->SetCurrentSpeed(previousSpeed);
    return nullptr;
}

}  // namespace tavlin
