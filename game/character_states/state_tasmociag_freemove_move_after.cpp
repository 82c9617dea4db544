/*
 * Keeps the follower walking behind its leader on the conveyor belt. A step copies the leader's
 * speed, gives the shared follow tests the chance to end the state or part the pair, and only then
 * moves the follower and picks its animation. Whether it moved this step decides which half of
 * PickAnimation applies: one goes mainly by the leader's motor, the other by the leader's
 * animation and state. The smoothing velocity lives in the state, so the chase carries on from one
 * step to the next.
 */
#include "game/character_states/state_tasmociag_freemove_move_after.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_interaction_point.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_tasmociag_freemove.h"
#include "game/character_states/state_topple.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"

namespace tavlin {

namespace {
using Role = CharacterState::Role;
using MoveState = CharacterMotor::CharacterMovementState;
}  // namespace

const std::vector<StateClass>& State_TasmociagFreemoveMoveAfter::letGo() { return State_MoveAfter::letGo(); }

const std::vector<StateClass>& State_TasmociagFreemoveMoveAfter::followStates() {
    static const std::vector<StateClass> table =
        FollowClassTable<State_TasmociagFreemove, State_InteractionPoint, State_GoToPoint>();
    return table;
}

bool State_TasmociagFreemoveMoveAfter::ShouldHold(const CharacterControler* owner, const CharacterControler* other,
                                                  float preferedX) {
    return State_MoveAfter::ShouldHold(owner, other, preferedX);
}

ChildStatePtr State_TasmociagFreemoveMoveAfter::EnterState(CharacterControler& owner) {
    // The camera's zoom memory stays with the follower on the belt, and no floor under its order.
    FollowEnter(*this, owner, false);
    // Gives the follower a walk at once, before the first step compares it with the leader.
    if (AnimRecord walk = FindTagged(owner, {"Walk", "Alone"}); walk && animSetter)
        animSetter->SetAnimation(requests_.Get(walk, true));
    if (CharacterMotor* motor = owner.movement.get())
        if (VerticalMovement* v = motor->vertical.get()) v->autoUpdate = true;
    return nullptr;
}

ChildStatePtr State_TasmociagFreemoveMoveAfter::ExecuteState(CharacterControler& owner) {
    CharacterControler* leader = other.get();
    CharacterMotor* motor = owner.movement.get();
    if (!leader || !motor) return nullptr;
    CharacterMotor* leaderMotor = otherMotor.get();
    const float leaderSpeed = leaderMotor ? leaderMotor->currentSpeed() : 0.f;
    // Copied before the tests and the animation choice, since PickAnimation reads the sign of the
    // follower's own speed. A leader without a motor counts as speed 0.
    motor->SetCurrentSpeed(leaderSpeed);

    ChildStatePtr next;
    // Both tests come before the movement, so a step that ends here neither shifts the follower
    // nor changes its animation below.
    if (FollowStepEnds(*this, owner, *leader, leaderSpeed, next)) return next;
    if (FollowLetGo(letGo(), owner, *leader, next)) return next;
    const ChildState* leaderState = leader->currentState().get();
    const float gap = std::fabs(owner.transform()->position().x - leader->transform()->position().x);
    // The table is tested first: while the leader is in a state outside it, the follower is not
    // moved and the standing animations apply.
    const bool moved = InStateTable(followStates(), leaderState) && FollowNormalMovement(owner, gap);
    // No pick leaves the current animation playing.
    if (AnimRecord pick = PickAnimation(owner, *leader, moved); pick && animSetter)
        animSetter->SetAnimation(requests_.Get(pick, true));
    return nullptr;
}

ChildStatePtr State_TasmociagFreemoveMoveAfter::ExitState(CharacterControler& owner) {
    // The leader's zoom memory is not taken over.
    FollowExit(*this, owner, false);
    return nullptr;
}

bool State_TasmociagFreemoveMoveAfter::FollowNormalMovement(CharacterControler& owner, float) {
    CharacterControler* leader = other.get();
    CharacterMotor* motor = owner.movement.get();
    CharacterMotor* leaderMotor = otherMotor.get();
    // A leader at speed 0 stops the chase at once, even if the follower has not yet reached its
    // distance.
    if (!leader || !motor || !leaderMotor || leaderMotor->currentSpeed() == 0) return false;
    motor->sneaking = leaderMotor->sneaking;
    motor->running = leaderMotor->running;
    float d = owner.isBoy() ? boyMinimumDistance : girlMinimumDistance;
    // Sneaking wins if both flags are set. A girl behind a sneaking leader keeps 2.1 * 1.1 = 2.31,
    // a boy behind a running one 2.4 * 1.2 = 2.88, before scaling.
    if (leaderMotor->sneaking) d *= kSneakDistance;
    else if (leaderMotor->running) d *= kRunDistance;
    // Behind the leader on its side whatever the two face: the belt turns neither.
    engine::Transform* t = owner.transform();
    // Only x is chased; y and z stay the follower's own. With the leader at x 10, a walking girl
    // of scale 1 aims for 7.9 when direction() is 1 and for 12.1 when it is -1. The absolute scale
    // keeps a mirrored child from changing sides.
    const engine::Vector3 p = t->position();
    const float behind = d * std::fabs(t->localScale().x) * static_cast<float>(leaderMotor->direction());
    const engine::Vector3 target{leader->transform()->position().x - behind, p.y, p.z};
    // followVelo is both read and updated here, so it must survive between steps.
    t->SetPosition(engine::Mathf::SmoothDamp(p, target, followVelo, kSmoothing, engine::Mathf::Infinity,
                                             engine::Time::deltaTime()));
    return true;
}

AnimRecord State_TasmociagFreemoveMoveAfter::PickAnimation(const CharacterControler& owner,
                                                           const CharacterControler& other, bool moved) {
    const FollowPick pick = FollowPick::Of(other);
    const auto& [leaderAnim, pairTag, lm, sneakWord] = pick;
    if (!leaderAnim) return nullptr;
    auto sameName = [&] { return pick.SameName(owner); };
    if (moved) {
        if (!lm) return nullptr;
        // The leader can still have speed while its motor says Stop, which is why that case has
        // animations here. A movement state without a case gives no pick.
        switch (lm->characterMovementState) {
            case MoveState::Stop:
                if (leaderAnim->HasTag("Waiting")) return sameName();
                return FindTagged(owner, {pairTag, "Walk", sneakWord, "Main"});
            case MoveState::GoToStop: return FindTagged(owner, {pairTag, "Walk", sneakWord});
            case MoveState::Slow:
            case MoveState::Fast:
                // Sneaking is tested before running, the same precedence as for the distance.
                if (lm->sneaking) return FindTagged(owner, {"Sneak", "Walk", pairTag});
                if (lm->running) return FindTagged(owner, {"Run", pairTag});
                if (owner.movement && owner.movement->currentSpeed() < 0) return FindTagged(owner, {pairTag, "Idle"});
                return FindTagged(owner, {pairTag, "Walk", "Fast"});
        }
        return nullptr;
    }
    // A toppling leader has already given its follower the matching fall in
    // State_Topple::EnterState, and a pick here would replace it.
    if (leaderAnim->HasTag("topple")) return nullptr;
    if (dynamic_cast<const State_TasmociagFreemove*>(other.currentState().get())) {
        if (AnimRecord same = sameName()) return same;
        return FindTagged(owner, {"Walk", "Slow"});
    }
    return FindTagged(owner, {"Walk", "Alone"});
}

}  // namespace tavlin
