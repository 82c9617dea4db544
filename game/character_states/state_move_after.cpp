/*
 * Makes one child trail the other, copying its pace and picking matching animations. Each step
 * first checks whether following ends, then whether the leader is on a ladder or in a state that
 * breaks the pair, and only then faces, moves and animates the follower. The movement result feeds
 * the animation choice, so those two must run in that order. The smoothing velocity and the
 * animation requests live in the state from step to step.
 */
#include "game/character_states/state_move_after.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/follow_parts.h"
#include "game/character_states/state_2_push_pull.h"
#include "game/character_states/state_aim.h"
#include "game/character_states/state_aim_mirror.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_change_wait.h"
#include "game/character_states/state_chest_hide.h"
#include "game/character_states/state_climb_to_target.h"
#include "game/character_states/state_dance.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_get_to_box.h"
#include "game/character_states/state_go_to_2_push_pull.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_handle.h"
#include "game/character_states/state_handle_once.h"
#include "game/character_states/ladder_pair_states.h"
#include "game/character_states/state_get_on_ladder.h"
#include "game/character_states/state_help_jump_to_ladder.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_help_jump_to_ledge.h"
#include "game/character_states/state_interaction_point.h"
#include "game/character_states/state_ladder_jumping.h"
#include "game/character_states/state_mega_computer_turn.h"
#include "game/character_states/state_push_pull.h"
#include "game/character_states/state_push_pull_ladder.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/character_states/state_running_jump.h"
#include "game/character_states/state_shoot_glint.h"
#include "game/character_states/state_stop_to_remove_input.h"
#include "game/character_states/state_topple.h"
#include "game/character_states/state_turn_wheel.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_for_button.h"
#include "game/characters/animations.h"
#include "game/characters/arm_follower.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/character_order_setting.h"
#include "game/characters/vertical_movement.h"

namespace tavlin {

namespace {

constexpr float kFollowSmoothing = 0.02f;  // seconds
constexpr float kFollowSlack = 0.01f;      // the follower waits until the gap is this short of the distance

using Role = CharacterState::Role;
using MoveState = CharacterMotor::CharacterMovementState;

}  // namespace

// The list given to FollowLetGo on each step. State_GetOnLadder and State_Ladder are not in it, as
// ExecuteState answers them before the list is used.
const std::vector<StateClass>& State_MoveAfter::letGo() {
    static const std::vector<StateClass> table =
        FollowClassTable<State_AimMirror, State_ShootGlint, State_PushPull, State_PushPullLadder, State_Go_To_2PushPull,
                   State_2PushPull, State_ChestHide, State_Aim, State_ChangeWait, State_GetToBox, State_Dance,
                   State_Handle, State_Handle_Once, State_ClimbToTarget, State_RunningJump, State_LadderJumping,
                   State_WaitForButton, State_HelpJumpToLadder, State_HelpJumpToLedge, State_TurnWheel,
                   State_MegaComputer_Turn>();
    return table;
}

// The leader's states during which the follower may walk. In any other state it stands, even if
// the leader's motor still has speed.
const std::vector<StateClass>& State_MoveAfter::followStates() {
    static const std::vector<StateClass> table =
        FollowClassTable<State_FreeMove, State_InteractionPoint, State_GoToPoint, State_StopToRemoveInput>();
    return table;
}

ChildStatePtr State_MoveAfter::EnterState(CharacterControler& owner) {
    owner.zoomData = {};
    FollowEnter(*this, owner, true);
    return nullptr;
}

ChildStatePtr State_MoveAfter::ExecuteState(CharacterControler& owner) {
    CharacterControler* leader = other.get();
    CharacterMotor* motor = owner.movement.get();
    if (!leader || !motor) return nullptr;
    CharacterMotor* leaderMotor = otherMotor.get();
    const float leaderSpeed = leaderMotor ? leaderMotor->currentSpeed() : 0.f;

    // The follower's vertical update is switched off while the leader moves in platform mode or
    // the follower itself is near a platform, and on again as soon as neither holds.
    if (VerticalMovement* v = motor->vertical.get())
        v->autoUpdate = !((leaderMotor && leaderMotor->mode() == CharacterMotor::MovementMode::Platform) ||
                          owner.myState.isNearPlatform);
    const float ownerX = owner.transform()->position().x;
    const float leaderX = leader->transform()->position().x;
    // The leader's speed is copied up front, before the checks that may end the step; it is set
    // back to zero below if the follower does not move after all.
    motor->SetCurrentSpeed(leaderSpeed);

    ChildStatePtr next;
    if (FollowStepEnds(*this, owner, *leader, leaderSpeed, next)) return next;
    const ChildState* leaderState = leader->currentState().get();
    // The leader gets onto a ladder: the follower walks to its own end of it.
    if (auto* on = dynamic_cast<const State_GetOnLadder*>(leaderState); on && leader->IsInState<State_GetOnLadder>())
        return std::make_shared<State_FollowToTheLadder>(&owner, on->ladder.get(), on->ladderTrigger.get());
    // Catches a leader who is already climbing, for instance when following began after the leader
    // got on.
    if (auto* up = dynamic_cast<const State_Ladder*>(leaderState); up && leader->IsInState<State_Ladder>())
        return std::make_shared<State_FollowToTheLadder>(&owner, up->ladder.get(), up->ladderTrigger.get());
    if (FollowLetGo(letGo(), owner, *leader, next)) return next;
    FaceTowards(owner, leaderX);

    // The table is tested first on purpose of order: FollowNormalMovement changes the stance flags
    // and the position, and must not run when the leader's state is not in the table.
    bool moved = InStateTable(followStates(), leaderState) && FollowNormalMovement(owner, std::fabs(ownerX - leaderX));
    if (!moved) motor->Zero_Speed();

    AnimRecord pick = PickAnimation(owner, *leader, moved);
    // A null pick requests nothing, so the animation set earlier stays.
    if (pick && animSetter) {
        // The follower's request takes the transitive setting of the leader's current animation,
        // and counts as transitive when the leader has none.
        bool transitive = true;
        if (leader->animator && leader->animator->currentParameters)
            transitive = leader->animator->currentParameters->transitive;
        // The upper body request is rebuilt only when the bound animation changes, so the same
        // request object is passed on from step to step.
        if (!owner.upperBodyAnimBind) upperRequest_ = nullptr;
        else if (!upperRequest_ || upperRequest_->currentData != owner.upperBodyAnimBind)
            upperRequest_ = LoopRequest(owner.upperBodyAnimBind);
        std::array<AnimationRequest, 1> upper{upperRequest_};
        animSetter->SetAnimationParallel(requests_.Get(pick, transitive), upper);
    }
    return nullptr;
}

ChildStatePtr State_MoveAfter::ExitState(CharacterControler& owner) {
    FollowExit(*this, owner, true);
    if (other) owner.zoomData = other->zoomData;
    return nullptr;
}

// Returns true only if the follower was moved. The stance flags are copied before the speed,
// distance and direction checks, so the follower also sneaks or runs in name while it stands.
bool State_MoveAfter::FollowNormalMovement(CharacterControler& owner, float currentDistance) {
    CharacterControler* leader = other.get();
    CharacterMotor* motor = owner.movement.get();
    CharacterMotor* leaderMotor = otherMotor.get();
    if (!leader || !motor || !leaderMotor) return false;
    motor->sneaking = leaderMotor->sneaking;
    motor->running = leaderMotor->running;
    if (leaderMotor->currentSpeed() == 0) return false;
    float d = owner.isBoy() ? boyMinimumDistance : girlMinimumDistance;
    if (leaderMotor->sneaking || leaderMotor->running) d *= 1.1f;
    // The distance grows with the child's size, and the absolute value keeps it positive for a
    // mirrored scale. A minimum of 2 becomes 2.2 when running and 1.1 at a scale of -0.5, so the
    // follower starts to move at a gap of about 1.09.
    d *= std::fabs(owner.transform()->localScale().x);
    if (currentDistance < d - kFollowSlack) return false;
    // When the leader turns round, the follower stands until both face the same way; otherwise the
    // target would jump to the leader's other side.
    if (motor->isGoingRight() != leaderMotor->isGoingRight()) return false;
    engine::Transform* t = owner.transform();
    engine::Vector3 p = t->position();
    // The target lies behind the leader. With the leader at 10 and a distance of 1.1 it is 8.9
    // when facing right and 11.1 when facing left. Height and depth stay the follower's own.
    engine::Vector3 target{leader->transform()->position().x - d * static_cast<float>(leaderMotor->direction()), p.y, p.z};
    // The position is set directly and not through the motor. followVelo carries the smoothing
    // speed to the next step, so resetting it midway would make the follower jerk.
    t->SetPosition(engine::Mathf::SmoothDamp(p, target, followVelo, kFollowSmoothing, engine::Mathf::Infinity,
                                             engine::Time::deltaTime()));
    return true;
}

// True when the gap lies between slightly under the preferred distance and three times it: a
// preferred 1 accepts 0.95 to 3. A missing child, a child without a pair role, or an owner in one
// of the two excluded states gives false.
bool State_MoveAfter::ShouldHold(const CharacterControler* owner, const CharacterControler* other, float preferedX) {
    if (!owner || !other || owner->myState.roleInPair == Role::Alone) return false;
    const ChildState* s = owner->currentState().get();
    if (dynamic_cast<const State_ResponsibleForGameEnd*>(s) || dynamic_cast<const State_Blocked*>(s)) return false;
    float dx = std::fabs(owner->transform()->position().x - other->transform()->position().x);
    return dx >= preferedX - 0.05f && dx <= 3 * preferedX;
}

// Chooses from the follower's own animations by looking at the leader's. Null means that no new
// animation is to be set.
AnimRecord State_MoveAfter::PickAnimation(const CharacterControler& owner, const CharacterControler& other, bool moved) {
    const FollowPick pick = FollowPick::Of(other);
    const auto& [leaderAnim, pairTag, lm, sneakWord] = pick;
    if (!leaderAnim) return nullptr;
    // Kept as a lambda so that the lookup by name is made only in the branches that need it.
    auto sameName = [&] { return pick.SameName(owner); };

    if (moved) {
        if (!lm) return FindTagged(owner, {pairTag, "Idle", sneakWord, "Main"});
        // The two restrictions on the leader's motor come before its movement state, so they win
        // over sneaking and running.
        if (lm->onlyWalkAnim) return FindTagged(owner, {pairTag, "Slow", "Walk"});
        if (lm->onlyNearWallAnim) return FindTagged(owner, {"Walk", "Slow"});
        switch (lm->characterMovementState) {
            case MoveState::GoToStop: return FindTagged(owner, {pairTag, "Idle", sneakWord});
            case MoveState::Stop:
                if (leaderAnim->HasTag("Waiting")) return sameName();
                return FindTagged(owner, {pairTag, "Idle", sneakWord, "Main"});
            case MoveState::Slow:
            case MoveState::Fast:
                // Slow and fast movement share these choices, and sneaking is tested before
                // running, so it wins if both flags are set.
                if (lm->sneaking) return FindTagged(owner, {"Sneak", "Walk", pairTag});
                if (lm->running) return FindTagged(owner, {"Run", pairTag});
                return FindTagged(owner, {pairTag, "Fast", "Walk"});
        }
        return nullptr;
    }
    if (leaderAnim->HasTag("topple")) return nullptr;
    // From here on the follower stands. Unless the leader moves freely, it takes the plain idle of
    // a lone child and copies nothing.
    if (!dynamic_cast<const State_FreeMove*>(other.currentState().get())) return FindTagged(owner, {"Idle", "Alone", "Main"});
    // A namesake of the leader's animation is taken only if it is an idle, since a standing
    // follower must not play a walk.
    if (AnimRecord same = sameName(); same && same->HasTag("Idle")) return same;
    // Without such a namesake, the leader's full tag set is searched for among the follower's
    // animations.
    if (leaderAnim->HasTag("Idle") || leaderAnim->HasTag("Sneak")) {
        std::vector<TagRef> tags(leaderAnim->tags.begin(), leaderAnim->tags.end());
        return owner.animationsContainer ? owner.animationsContainer->FindByTags(tags) : nullptr;
    }
    // The leader is moving but the follower is not: beside a running leader it takes the pair's
    // idle, otherwise the lone one.
    return FindTagged(owner, {"Idle", leaderAnim->HasTag("Run") ? pairTag : "Alone", "Main"});
}

}  // namespace tavlin
