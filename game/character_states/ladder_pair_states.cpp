/*
 * Drives the following child through a shared climb, one frame at a time: ExecuteState returns
 * null to stay or the next state to enter. The follower walks to the ladder end nearest its own
 * height, waits for the leader to gain distance, then gets on with a prepared State_Ladder_Follow
 * as the next step. On the ladder it eases towards a point at a fixed distance from the leader, or
 * along the ladder when ordered off. Passing a height limit hands over to State_GetOffLadder and
 * then State_MoveAfter. Which limit counts depends on the end where it got on.
 */
#include "game/character_states/ladder_pair_states.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/character_states/ladder_moves.h"
#include "game/character_states/state_get_off_ladder.h"
#include "game/character_states/state_get_on_ladder.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_move_after.h"
#include "game/characters/bone_follow.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

namespace {

// With limits 0 and 6, a height of 2 is nearer the low end; the exact middle, 3, counts as high.
bool LadderPairNearerLow(const Ladder& l, float y) {
    return std::fabs(y - l.worldLowMax()) < std::fabs(y - l.worldHighMax());
}

// Moves the follower towards `target` by the factor of the frame, keeping its depth.
void LadderPairLerp(CharacterControler& o, engine::Vector3 target, float factor) {
    engine::Transform* t = o.transform();
    const engine::Vector3 p = t->position();
    // Covers a share of the remaining gap: factor 4.8 at 0.02 s moves 9.6% of it. The clamp makes
    // a long frame, such as 0.25 s (1.2), land on the target instead of beyond it.
    engine::Vector3 next = engine::Vector3::Lerp(p, target, engine::Mathf::Clamp01(factor * engine::Time::deltaTime()));
    next.z = p.z;
    t->SetPosition(next);
}

}  // namespace

ChildStatePtr State_FollowToTheLadder::EnterState(CharacterControler& o) {
    owner = &o;
    other = o.getOtherCharacter();
    if (o.movement) o.movement->SwitchMode(CharacterMotor::MovementMode::Follow);
    if (Ladder* l = ladder.get()) {
        // One choice sets both entry and goPos, so the walk and the wait refer to the same end.
        const bool low = LadderPairNearerLow(*l, o.transform()->position().y);
        entry = low ? l->lowEntryPosition() : l->highEntryPosition();
        goPos = low ? l->worldLowMax() : l->worldHighMax();
    }
    std::vector<BoneFollow*> bones;
    o.GetComponentsInChildren(bones, true);
    for (BoneFollow* b : bones) b->SetEnabled(false);
    stand_ = LadderRequest(o, {"Idle", "Alone", "Main"}, {});
    walk_ = LadderRequest(o, {"Walk", "Alone", "Slow"}, {});
    return nullptr;
}

ChildStatePtr State_FollowToTheLadder::ExecuteState(CharacterControler& o) {
    // The wait makes sense only while the leader is on the ladder or getting on; otherwise the
    // follower goes back to walking after it.
    if (!other || !ladder || !(other->IsInState<State_Ladder>() || other->IsInState<State_GetOnLadder>()))
        return std::make_shared<State_MoveAfter>();
    engine::Transform* t = o.transform();
    const engine::Vector3 p = t->position();
    const float threshold = o.movement ? o.movement->moveThereshold : 0.12f;
    if (std::fabs(p.x - entry.x) < threshold) {
        PlayLadder(o, stand_);
        const float leaderY = other->transform()->position().y;
        // Measured from the follower's end, not from the follower: with goPos 1 it starts once the
        // leader is at 4 or higher, or at -2 or lower.
        if (std::fabs(leaderY - goPos) >= kStartGap) {
            const int dir = p.y < leaderY ? 1 : -1;
            // The follow state is made before getting on, because its constructor reads the
            // starting end and the parent from where the child stands now.
            return std::make_shared<State_GetOnLadder>(dir, ladder.get(), ladderTrigger.get(),
                                                       std::make_shared<State_Ladder_Follow>(&o, ladder.get()));
        }
        return nullptr;
    }
    PlayLadder(o, walk_);
    const float step = kWalkSpeed * engine::Time::deltaTime();
    const float dx = entry.x - p.x;
    // The clamp prevents overshoot: at 0.02 s a step is 0.08, so a remaining 0.05 is covered
    // exactly.
    t->SetPosition({p.x + std::clamp(dx, -step, step), p.y, p.z});
    return nullptr;
}

State_Ladder_Follow::State_Ladder_Follow(CharacterControler* o, Ladder* l) : owner(o), ladder(l) {
    if (!o) return;
    if (o->movement) o->movement->SwitchMode(CharacterMotor::MovementMode::Ladder);
    parent = o->transform()->parent();
    // Fixed for the whole climb, since the exit checks need the boarding end after the child has
    // moved away from it.
    if (l) lowStart = LadderPairNearerLow(*l, o->transform()->position().y);
    lastMoveUp = lowStart;
}

ChildStatePtr State_Ladder_Follow::EnterState(CharacterControler& o) {
    owner = &o;
    other = o.getOtherCharacter();
    // The gap at entry becomes the gap to keep, capped at 4: heights 9 and 2 give 4, so the
    // follower first closes up.
    if (other) playerDistance = std::min(std::fabs(other->transform()->position().y - o.transform()->position().y), 4.f);
    const LadderAnim loop{.loop = true};
    up_ = LadderRequest(o, {"Alone", "Ladder", "Climb", "Up"}, loop);
    down_ = LadderRequest(o, {"Alone", "Ladder", "Climb", "Down"}, loop);
    still_ = LadderRequest(o, {"Alone", "Ladder", "IdleLadder"}, loop);
    stillOnce_ = LadderRequest(o, {"Alone", "Ladder", "IdleLadder"}, {});
    return nullptr;
}

ChildStatePtr State_Ladder_Follow::ExecuteState(CharacterControler& o) {
    if (!ladder) return std::make_shared<State_MoveAfter>();
    // An ordered exit comes before following, so it works whatever the leader is doing.
    if (forceMovement) return ClimbOff(o);
    if (other && other->IsInState<State_Ladder>()) return Follow(o);
    PlayLadder(o, stillOnce_);
    return nullptr;
}

void State_Ladder_Follow::PlayMove(CharacterControler& o, float oldY, float newY) {
    lastMoveUp = newY > oldY;
    PlayLadder(o, lastMoveUp ? up_ : down_);
}

ChildStatePtr State_Ladder_Follow::Follow(CharacterControler& o) {
    const engine::Vector3 p = o.transform()->position();
    const engine::Vector3 leader = other->transform()->position();
    const float d = std::fabs(p.y - leader.y);
    // The dead band, 3.8 to 4.2 for a distance of 4, stops the child from flickering between the
    // up and down animations.
    if (d >= playerDistance - sleep && d <= playerDistance + sleep) {
        PlayLadder(o, still_);
        return nullptr;
    }
    const engine::Vector3 axis = ladder->transform()->up();
    const float side = p.y > leader.y ? 1.f : -1.f;
    // The target stays on the follower's present side of the leader. On an upright ladder with
    // distance 4, a leader at 5 draws a follower at 0 towards 1; if the leader comes down to 4
    // while the follower is at 1, the target becomes 0 and it backs down.
    LadderPairLerp(o, leader + axis * (playerDistance * side), kFollowFactor);
    const float y = o.transform()->position().y;
    PlayMove(o, p.y, y);
    // Following alone lets the follower off only at the end it got on.
    if (y > ladder->worldHighMax() && lastMoveUp && !lowStart)
        return std::make_shared<State_GetOffLadder>(&o, ladder.get(), 1, std::make_shared<State_MoveAfter>());
    if (y < ladder->worldLowMax() && !lastMoveUp && lowStart)
        return std::make_shared<State_GetOffLadder>(&o, ladder.get(), -1, std::make_shared<State_MoveAfter>());
    return nullptr;
}

ChildStatePtr State_Ladder_Follow::ClimbOff(CharacterControler& o) {
    engine::Vector3 axis = ladder->transform()->up();
    if (forceMovementDirection < 0) axis = -axis;
    const engine::Vector3 p = o.transform()->position();
    // The target is one unit ahead of the present position, so the speed stays near 4 units per
    // second instead of fading out.
    LadderPairLerp(o, p + axis, kClimbOffFactor);
    const float y = o.transform()->position().y;
    PlayMove(o, p.y, y);
    // Unlike Follow, this lets the child off at the end opposite to where it got on.
    if (y > ladder->worldHighMax() && lowStart)
        return std::make_shared<State_GetOffLadder>(&o, ladder.get(), 1, std::make_shared<State_MoveAfter>());
    if (y < ladder->worldLowMax() && !lowStart)
        return std::make_shared<State_GetOffLadder>(&o, ladder.get(), -1, std::make_shared<State_MoveAfter>());
    return nullptr;
}

ChildStatePtr State_Ladder_Follow::ExitState(CharacterControler& o) {
    // Undoes a parent change made since the constructor ran.
    if (o.transform()->parent() != parent.get()) o.transform()->SetParent(parent.get());
    return nullptr;
}

ChildStatePtr State_Ladder_Follow_To_MoveAfter::EnterState(CharacterControler& o) {
    ladder = trigger ? trigger->ladder.get() : nullptr;
    // Kept from entry so that ExecuteState stops climbing once the height is passed, rather than
    // turning back.
    below = trigger && o.transform()->position().y < trigger->transform()->position().y;
    return nullptr;
}

ChildStatePtr State_Ladder_Follow_To_MoveAfter::ExecuteState(CharacterControler& o) {
    if (!trigger || !ladder || !o.movement) return nullptr;
    const float y = o.transform()->position().y;
    const float target = trigger->transform()->position().y;
    if (below ? y < target : y > target) o.movement->Climb(ladder->transform()->up(), below ? 1.f : -1.f);
    return nullptr;
}

ChildStatePtr State_Ladder_Follow_To_MoveAfter::ExitState(CharacterControler& o) {
    if (o.movement) o.movement->SwitchMode(CharacterMotor::MovementMode::Standard);
    return nullptr;
}

}  // namespace tavlin
