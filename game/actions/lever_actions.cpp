/*
 * Both actions send a child walking to a spot and give the walk a second state to follow it, so
 * nothing here waits for the arrival. The first moves whichever child fired it to the levers. The
 * second always moves the boy, whoever fired it, and prepares his motor before the walk begins.
 */
#include "game/actions/lever_actions.h"

#include <memory>

#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_move_two_levers.h"
#include "game/character_states/state_on_platform.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/mechanisms/get_on_platform.h"

namespace tavlin {

void GA_Move_Two_Levers::PerformedAction() {
    CharacterControler* child = objectUsing ? objectUsing->GetComponent<CharacterControler>() : nullptr;
    if (!child || !child->stateMachine) return;
    const float speed = child->movement ? child->movement->maxSpeed : 0;
    // goToPoint is an offset added in world axes: an action at (10, 2, 0) with (-1, 0, 0) sends
    // the child to (9, 2, 0).
    child->stateMachine->SwitchState(std::make_shared<State_GoToPoint>(speed, transform()->position() + goToPoint,
                                                                       std::make_shared<State_MoveTwoLevers>(this)));
}

void GA_GetBackOnPlatform::PerformedAction() {
    CharacterControler* boy = CharacterControler::boy.get();
    GetOnPlatform* lift = platform.get();
    if (!boy || !lift || !boy->stateMachine) return;
    const engine::Vector3 spot = lift->GetLandingSpot(true);
    CharacterMotor* motor = boy->movement.get();
    if (motor) {
        motor->SwitchMode(CharacterMotor::MovementMode::NoGravity, false);
        // He turns away from the spot; the walk's first step turns him back towards it.
        const float x = boy->transform()->position().x;
        // With the boy at x 3 and the spot at x 5, he is flipped only if he is going right. Equal
        // x values leave him as he is.
        if ((spot.x < x && !motor->isGoingRight()) || (spot.x > x && motor->isGoingRight())) motor->Flip();
    }
    const float speed = motor ? motor->maxSpeed : 0;
    boy->stateMachine->SwitchState(
        std::make_shared<State_GoToPoint>(speed, spot, std::make_shared<State_OnPlatform>(lift)));
}

}  // namespace tavlin
