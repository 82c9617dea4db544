/*
 * Steps a guard through a search, a little walking or looking per ExecuteState call. EnterState
 * alerts the senses and fixes the first target; from then on each step asks Sighted first, so a
 * chaseable child in view wins over walking and looking. PickNextPoint sets each later target from
 * the guard's facing. When the looks are used up, the state unlocks itself and returns the state
 * to go on with. ExitState calms the senses and resets the motor's speed multiplier.
 */
#include "game/enemies/ai_state_search.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider_2d.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_teleport_simplified.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/ai_state_arrest.h"
#include "game/enemies/ai_state_chase.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_moving_states.h"
#include "game/enemies/enemy_senses.h"
#include "game/enemies/senses_alert.h"
#include "game/enemies/stealth_states_key.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/teleporter_simplified.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct AI_State_Search_SaveParams {
    StringTouple hidingColliderID = StringTouple::Empty;
    int turns = 0;
    engine::Vector3 lastPoint;
    float startingPoint = 0;
    StringTouple chased = StringTouple::Empty;
    template <class V> void SaveFields(V& v) {
        v("hidingColliderID", hidingColliderID);
        v("turns", turns);
        v("lastPoint", lastPoint);
        v("startingPoint", startingPoint);
        v("chased", chased);
    }
};

engine::Collider2D* SearchColliderOf(const engine::Component* c) {
    return c ? c->GetComponent<engine::Collider2D>() : nullptr;
}

float SearchSign(float v) { return v >= 0 ? 1.f : -1.f; }

}  // namespace

AI_State_Search::AI_State_Search(CharacterControler* chased, StatePtr<EnemyController> lastState, float chaseStartPoint)
    : chased(chased), lastState(std::move(lastState)), chaseStartPoint(chaseStartPoint) {}

// The checks run in turn without else, so a later match replaces an earlier one: a hiding place
// the child is entering wins over a column nearby. A match without a collider changes nothing, and
// with no match at all the collider held before stays.
void AI_State_Search::FindHidingCollider(const CharacterControler& child) {
    if (child.myState.isNearColumn || child.myState.isNearColumnMini)
        if (engine::Collider2D* c = SearchColliderOf(child.nearbyObjects.currentColumn.get())) hidingCollider = c;
    const State<CharacterControler>* s = child.stateMachine ? child.stateMachine->currentMachineState().get() : nullptr;
    if (auto* passage = dynamic_cast<const State_Teleport_Simplified*>(s))
        if (engine::Collider2D* c = SearchColliderOf(passage->enterTeleport.get())) hidingCollider = c;
    if (auto* entering = dynamic_cast<const State_PlaceEnter*>(s))
        if (engine::Collider2D* c = SearchColliderOf(entering->hidingPlace.get())) hidingCollider = c;
    if (auto* hiding = dynamic_cast<const State_PlaceHide*>(s))
        if (engine::Collider2D* c = SearchColliderOf(hiding->hidingPlace.get())) hidingCollider = c;
    if (auto* pair = dynamic_cast<const State_Pair_Hidden*>(s))
        if (engine::Collider2D* c = SearchColliderOf(pair->currentHidingPlace.get())) hidingCollider = c;
}

StatePtr<EnemyController> AI_State_Search::EnterState(EnemyController& owner) {
    canChangeFrom = false;
    sense = owner.senses.get();
    if (EnemySenses* s = sense.get()) {
        AlertSenses(*s);
        turns = s->turnsNormal;
    }
    // Must run before the target is chosen: the centre of the hiding collider comes first, then
    // the child's position, then the guard's own place when neither exists.
    if (const CharacterControler* child = chased.get()) FindHidingCollider(*child);
    if (const engine::Collider2D* c = hidingCollider.get())
        lastSeenPoint = c->bounds().center;
    else if (const CharacterControler* child = chased.get())
        lastSeenPoint = child->transform()->position();
    else
        lastSeenPoint = owner.transform()->position();
    point = lastSeenPoint;
    // run_ stands for all three requests: when KeepStorage has brought them from an earlier
    // search, none is built again.
    if (!run_) {
        run_ = EnemyAnimationRequest(FindEnemyAnimation(owner, "chase"), true, false);
        static const std::array<TagRef, 2> sneak{"search", "walk"};
        sneak_ = EnemyAnimationRequest(FindEnemyAnimation(owner, sneak), true, false);
        static const std::array<TagRef, 1> look{"szukaniePrzod"};
        look_ = EnemyAnimationRequest(FindEnemyAnimation(owner, look), true, false);
    }
    return nullptr;
}

StatePtr<EnemyController> AI_State_Search::Sighted(EnemyController& owner) {
    EnemySenses* s = sense.get();
    if (!s) return nullptr;
    for (const engine::Ref<CharacterControler>& seen : s->seenObjects) {
        CharacterControler* c = seen.get();
        if (!c || !owner.CanChaseCharacter(*c)) continue;
        const float d = owner.transform()->position().x - c->transform()->position().x;
        // d is positive when the child is to the left. A guard at x 10 facing right with a child
        // at 7 has d = 3, sign 1, equal to its facing, so it turns round; a child at 13 gives -1
        // and it does not.
        if (SearchSign(d) == (owner.isGoingRight() ? 1.f : -1.f)) owner.Flip();
        canChangeFrom = true;
        if (s->IsInCloseRange(*c) || (s->IsInDetectRange(*c) && c->myState.isNearColumnMini))
            return owner.states.Take<AI_State_Arrest>(StealthStatesKey(), c);
        return owner.states.Take<AI_State_Chase>(StealthStatesKey(), c, false, lastState, chaseStartPoint);
    }
    return nullptr;
}

void AI_State_Search::PickNextPoint(const EnemyController& owner) {
    const engine::Vector3 at = owner.transform()->position();
    const bool right = owner.isGoingRight();
    if (const engine::Collider2D* c = hidingCollider.get()) {
        const float offset = engine::Random::Range(0.f, sense ? sense->randomSearchOffset : 0.f);
        const engine::Bounds b = c->bounds();
        // The target lies beyond the edge on the side away from the guard's facing. With bounds
        // from 10 to 14 and an offset of 2, a guard facing right gets 8 and one facing left gets
        // 16.
        point = right ? b.min() : b.max();
        point.x += right ? -offset : offset;
    } else {
        point = at;
        point.x += 5.f * (right ? 1.f : -1.f);
    }
}

StatePtr<EnemyController> AI_State_Search::ExecuteState(EnemyController& owner) {
    if (StatePtr<EnemyController> next = Sighted(owner)) return next;
    CharacterMotor* motor = owner.motor.get();
    const float dx = point.x - owner.transform()->position().x;
    // A missing motor or a move that returns false counts as arrival, so the guard looks around
    // where it stands. It also means that motor is not null wherever reached is false below.
    const bool reached = std::fabs(dx) < 0.2f || !motor || !motor->Command_Move(dx);
    if (first) {
        if (!reached) {
            motor->speedMultiplier = motor->runningModifier;
            PlayEnemyAnimation(owner, run_);
            return nullptr;
        }
        // On arrival at the first target the next one is chosen at once, and this step still runs
        // on into the look code. From the next step the guard sneaks to the new point and spends
        // the rest of the first look there.
        if (motor) motor->speedMultiplier = motor->sneakingModifier;
        PickNextPoint(owner);
        first = false;
    } else if (!reached) {
        PlayEnemyAnimation(owner, sneak_);
        return nullptr;
    }
    if (motor) motor->Zero_Speed();
    PlayEnemyAnimation(owner, look_);
    if (currentTime < turnTime) {
        currentTime += engine::Time::deltaTime();
        return nullptr;
    }
    // Tested after a look ends, so there is one look more than turns: with turns = 2 the guard
    // looks at counts 0, 1 and 2, then leaves.
    if (turnCount >= turns) {
        canChangeFrom = true;
        if (dynamic_cast<AI_State_GoToPoint*>(lastState.get())) return lastState;
        return owner.states.Take<AI_State_GoBackToPoint>(StealthStatesKey(), chaseStartPoint, lastState);
    }
    currentTime = 0;
    // The first turn does not flip the guard; each later one does so before PickNextPoint, which
    // reads the facing to choose the side.
    if (turnCount == 0) {
        turnCount = 1;
    } else {
        owner.Flip();
        ++turnCount;
    }
    PickNextPoint(owner);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Search::ExitState(EnemyController& owner) {
    if (EnemySenses* s = sense.get()) CalmSenses(*s);
    // Running and sneaking leave their factor in the motor; without the reset the next state would
    // start with it.
    if (owner.motor) owner.motor->speedMultiplier = 1;
    return nullptr;
}

std::string AI_State_Search::ProcessSave() {
    return RecordText(AI_State_Search_SaveParams{IdOf(hidingCollider.get()), turns, engine::Vector3{}, chaseStartPoint,
                                                 IdOf(chased.get())});
}

void AI_State_Search::RestoreFromSave(const std::string& savedData) {
    // Preset with the current values, so a field the read does not touch keeps its value. A null
    // ID clears the reference.
    AI_State_Search_SaveParams r{IdOf(hidingCollider.get()), turns, engine::Vector3{}, chaseStartPoint,
                                 IdOf(chased.get())};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Search")) return;
    hidingCollider = r.hidingColliderID.IsNull() ? nullptr : Resolve<engine::Collider2D>(r.hidingColliderID);
    turns = r.turns;
    chaseStartPoint = r.startingPoint;
    chased = r.chased.IsNull() ? nullptr : Resolve<CharacterControler>(r.chased);
}

}  // namespace tavlin
