/*
 * Makes the leader of a pair wait for the follower to leave a ladder. Entry decides once how that
 * happens: a follower level with the leader is switched to State_GetOffLadder right away,
 * otherwise its State_Ladder_Follow is told to exit. The steps then watch the follower's state:
 * still climbing keeps the leader waiting, getting off makes it walk slowly, and anything else
 * frees it.
 */
#include "game/character_states/state_wait_for_partner_ladder.h"

#include <cmath>

#include "game/character_states/ladder_moves.h"
#include "game/character_states/ladder_pair_states.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_get_off_ladder.h"
#include "game/character_states/state_move_after.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

namespace {
constexpr float kWaitLadderLevel = 0.05f;  // the follower counts as level within this
constexpr float kWaitLadderWalk = 0.38f;   // the leader's slow walk while the follower gets off
}  // namespace

ChildStatePtr State_Wait_For_Partner_Ladder::EnterState(CharacterControler& o) {
    owner = &o;
    other = o.getOtherCharacter();
    if (o.movement) o.movement->SwitchMode(CharacterMotor::MovementMode::Standard);
    walk_ = LadderRequest(o, {"Alone", "Slow", "Walk"}, {});
    auto* follow = other ? dynamic_cast<State_Ladder_Follow*>(other->currentState().get()) : nullptr;
    if (!follow || !other->IsInState<State_Ladder_Follow>()) return nullptr;
    const engine::Vector3 at = o.transform()->position();
    const float followerY = other->transform()->position().y;
    // With the leader at y 10 after climbing up, a follower at 9.96 is level (limit 9.95) and one
    // at 9.9 is not; after climbing down the test is mirrored, with a limit of 10.05.
    const bool level = wasJumpingUp ? followerY >= at.y - kWaitLadderLevel : followerY <= at.y + kWaitLadderLevel;
    if (level) {
        other->transform()->SetPosition(at);
        other->stateMachine->SwitchState(std::make_shared<State_GetOffLadder>(
            other, ladder.get(), wasJumpingUp ? 1 : -1, std::make_shared<State_MoveAfter>()));
        return nullptr;
    }
    follow->lowStart = wasJumpingUp;
    // The end nearer to the leader is the exit: at y 0.5 between 0 and 4 that gives -1. A tie or a
    // missing ladder gives 1.
    const bool nearerLow = ladder && std::fabs(at.y - ladder->worldLowMax()) < std::fabs(at.y - ladder->worldHighMax());
    follow->Command_ForceExit(nearerLow ? -1 : 1);
    return nullptr;
}

ChildStatePtr State_Wait_For_Partner_Ladder::ExecuteState(CharacterControler& o) {
    // A child that has no partner or is not the lead does not wait.
    if (other && o.myState.roleInPair == CharacterState::Role::Lead) {
        if (other->IsInState<State_Ladder_Follow>()) return nullptr;
        auto* off = dynamic_cast<State_GetOffLadder*>(other->currentState().get());
        if (off && other->IsInState<State_GetOffLadder>() && !off->finished()) {
            PlayLadder(o, walk_);
            if (o.movement) o.movement->Command_Move(kWaitLadderWalk);
            return nullptr;
        }
    }
    return std::make_shared<State_FreeMove>();
}

}  // namespace tavlin
