/*
 * Decides how each kind of enemy reacts to its senses by switching the enemy's state machine.
 * Entering a permanent state records the owner and subscribes to the senses; events then reach the
 * kind's HandleSensesEvents, which checks the machine's current state before choosing the next.
 * Reactions such as chase, search and dance receive the interrupted state along with their target.
 * Leaving the permanent state unsubscribes. Its saved data is the identity of its permanent
 * behaviour.
 */
#include "game/enemies/ai_perma_states.h"

#include <memory>

#include "engine/core/json_parse.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_senses.h"
#include "game/enemies/enemy_states.h"
#include "game/enemies/stealth_states_key.h"
#include "game/pools/poolable.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"
#include "game/achievements/achievement_counters.h"

namespace tavlin {

namespace {

using Type = InteractionEventArguments::EventType;
using EnemyMachine = StateMachine<EnemyController>;

template <class S> bool PermaIn(const State<EnemyController>* s) { return dynamic_cast<const S*>(s) != nullptr; }

// Gives null both for an event without a target and for a target that is not a character.
CharacterControler* PermaChildOf(const InteractionEventArguments& args) {
    return args.target ? args.target->GetComponent<CharacterControler>() : nullptr;
}

void PermaCountMistake() {
    if (ClearRunAchievementCounter* counter = ClearRunAchievementCounter::instance()) counter->UpdateMistakes(1);
}

float PermaX(const EnemyController& e) { return e.transform()->position().x; }

// Woken from the sleep it is in, with that sleep's values.
void PermaWake(EnemyMachine& machine, const AI_State_Sleep& sleep) {
    machine.SwitchState(std::make_shared<AI_State_WokenUp>(sleep.timeToSleepAgain, sleep.sleep.get(), sleep.offset));
}

// Faces the child: 0 counts as the child standing to the right.
void PermaTurnTo(EnemyController& e, const CharacterControler& child) {
    // With the child at x 4 and the enemy at x 6 facing right, toChild is -1 and facing is 1, so
    // the enemy flips.
    const int toChild = child.transform()->position().x - PermaX(e) >= 0 ? 1 : -1;
    const int facing = e.isGoingRight() ? 1 : -1;
    if (toChild != facing) e.Flip();
}

}  // namespace

// ---- AI_PermaState ----

StatePtr<EnemyController> AI_PermaState::EnterState(EnemyController& enemy) {
    // Set before subscribing, because the handlers reach the enemy through owner() and give up
    // without it.
    owner_ = &enemy;
    subscription_.Subscribe(enemy.senses.get(), this);
    return nullptr;
}

StatePtr<EnemyController> AI_PermaState::ExitState(EnemyController&) {
    subscription_.Unsubscribe();
    return nullptr;
}

std::string AI_PermaState::ProcessSave() {
    std::string out;
    RecordTextWriter::Value(out, IdOf(permaBehaviour.get()));
    return out;
}

// Empty, unparsable or malformed text leaves permaBehaviour as it was, a null id clears it, and
// any other id is looked up through Resolve.
void AI_PermaState::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    auto j = engine::ParseJson(savedData, "save of AI_PermaState");
    if (!j) return;
    StringTouple id;
    // Valid JSON can still have the wrong shape; the exception is logged here so it does not reach
    // the caller.
    try {
        from_json(*j, id);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("save of AI_PermaState: ") + e.what());
        return;
    }
    permaBehaviour = id.IsNull() ? nullptr : Resolve<AI_PermanentBehaviour>(id);
}

void AI_PermaState::HandleSensesEvents(engine::Object*, const InteractionEventArguments&) {}

void AI_PermaState::GlintRows(const InteractionEventArguments& args) {
    EnemyController* e = owner();
    if (!e || !e->stateMachine) return;
    EnemyMachine& machine = *e->stateMachine;
    const StatePtr<EnemyController> current = machine.currentMachineState();
    if (!current) return;
    if (args.type == Type::Glinted) {
        // Without this check a second glint would wrap the glinted state in another one and lose
        // the state to return to.
        if (PermaIn<AI_State_Glinted>(current.get()) || PermaIn<AI_State_Arrest>(current.get())) return;
        auto glinted = std::make_shared<AI_State_Glinted>(current);
        // A state that may not be left in the ordinary way is still interrupted, through
        // ForceState.
        if (current->canChangeFrom)
            machine.SwitchState(glinted);
        else
            machine.ForceState(glinted);
    } else if (args.type == Type::GlintedEnd) {
        // If another state has taken over meanwhile, the end of the glint changes nothing.
        auto* glinted = dynamic_cast<AI_State_Glinted*>(current.get());
        if (!glinted) return;
        // Marks the glinted state as free to leave before the ordinary switch back to the state it
        // interrupted.
        glinted->canChangeFrom = true;
        machine.SwitchState(glinted->currentMachineState);
    }
}

// ---- the kinds ----

void AI_PermaState_Civillian::HandleSensesEvents(engine::Object*, const InteractionEventArguments& args) {
    GlintRows(args);
}

StatePtr<EnemyController> AI_PermaState_Soldier::EnterState(EnemyController& enemy) {
    // Kept before the base subscribes, so the handler can already test gun and range when events
    // arrive.
    senses = enemy.senses.get();
    return AI_PermaState::EnterState(enemy);
}

void AI_PermaState_Soldier::HandleSensesEvents(engine::Object* sender, const InteractionEventArguments& args) {
    EnemyController* e = owner();
    if (!e || !e->stateMachine) return;
    EnemyMachine& machine = *e->stateMachine;
    // This shared pointer keeps the state alive while cur and sleep point at it, even after a
    // switch makes the machine drop it.
    const StatePtr<EnemyController> current = machine.currentMachineState();
    const State<EnemyController>* cur = current.get();
    EnemySenses* sense = senses.get();
    CharacterControler* child = PermaChildOf(args);
    switch (args.type) {
    case Type::PlayerSpotted: {
        // Returning before the mistake is counted means repeated sightings during a chase or
        // arrest add none.
        if (PermaIn<AI_State_Glinted>(cur) || PermaIn<AI_State_Sleep>(cur) || PermaIn<AI_State_Arrest>(cur) ||
            PermaIn<AI_State_Chase>(cur) || PermaIn<AI_State_Search>(cur))
            return;
        if (!child || !e->CanChaseCharacter(*child)) return;
        PermaCountMistake();
        // A long-range gun arrests at any distance; otherwise the child must be close, and a
        // farther one is chased. Without senses the soldier chases.
        if (sense && (sense->hasLongRangeGun || sense->IsInCloseRange(*child)))
            machine.SwitchState(e->states.Take<AI_State_Arrest>(StealthStatesKey(), child));
        else
            machine.SwitchState(e->states.Take<AI_State_Chase>(StealthStatesKey(), child, true, current, PermaX(*e)));
        return;
    }
    case Type::PlayerHeard: {
        if (PermaIn<AI_State_Glinted>(cur) || PermaIn<AI_State_Arrest>(cur) || PermaIn<AI_State_Chase>(cur)) return;
        // A noise only wakes a sleeper, whoever made it; turning and searching wait for a later
        // one.
        if (auto* sleep = dynamic_cast<const AI_State_Sleep*>(cur)) {
            PermaWake(machine, *sleep);
            return;
        }
        if (!child || !e->CanChaseCharacter(*child)) return;
        PermaTurnTo(*e, *child);
        // Close range is not tested for a sound: without the long-range gun the soldier searches
        // even when the child is near.
        if (sense && sense->hasLongRangeGun)
            machine.SwitchState(e->states.Take<AI_State_Arrest>(StealthStatesKey(), child));
        else
            machine.SwitchState(e->states.Take<AI_State_Search>(StealthStatesKey(), child, current, PermaX(*e)));
        return;
    }
    case Type::Glinted:
    case Type::GlintedEnd:
        GlintRows(args);
        return;
    case Type::ItemHeard:
        if (PermaIn<AI_State_Chase>(cur) || PermaIn<AI_State_Glinted>(cur) || PermaIn<AI_State_Arrest>(cur)) return;
        machine.SwitchState(e->states.Take<AI_State_Search>(StealthStatesKey(), child, current, PermaX(*e)));
        return;
    case Type::StoneHit: {
        auto* sleep = dynamic_cast<const AI_State_Sleep*>(cur);
        // A soldier who is awake ignores the hit, and the stone is not returned to its pool here.
        if (!sleep) return;
        PermaWake(machine, *sleep);
        // The stone goes back to its pool whole, so the slingshot may shoot again.
        IPoolable* pooled = dynamic_cast<IPoolable*>(sender);
        // The sender may be the poolable component itself or the object carrying it, so both are
        // tried.
        if (auto* go = dynamic_cast<engine::GameObject*>(sender); go && !pooled) pooled = go->GetComponent<IPoolable>();
        if (pooled) pooled->ReturnToPool();
        return;
    }
    default:
        return;
    }
}

void AI_PermaState_Dancer::HandleSensesEvents(engine::Object*, const InteractionEventArguments& args) {
    if (args.type != Type::PlayerSpotted && args.type != Type::PlayerHeard) return;
    EnemyController* e = owner();
    // Once alreadyDanced is set, further sightings and sounds are ignored.
    if (!e || !e->stateMachine || alreadyDanced) return;
    EnemyMachine& machine = *e->stateMachine;
    const StatePtr<EnemyController> current = machine.currentMachineState();
    if (PermaIn<AI_State_Dance>(current.get())) return;
    // The dance state needs shared ownership of this object, which the machine's persistent state
    // provides; a raw this could not.
    auto self = std::dynamic_pointer_cast<AI_PermaState_Dancer>(machine.persistentState());
    machine.SwitchState(std::make_shared<AI_State_Dance>(self, PermaChildOf(args), current));
}

void AI_PermaState_Drone::HandleSensesEvents(engine::Object*, const InteractionEventArguments& args) {
    if (args.type != Type::PlayerSpotted) return;
    EnemyController* e = owner();
    if (!e || !e->stateMachine) return;
    // Counted before the aggression test, so a drone that will not arrest still adds a mistake.
    PermaCountMistake();
    EnemyMachine& machine = *e->stateMachine;
    const AI_PermanentBehaviour* p = permaBehaviour.get();
    // A drone with no permanent behaviour is treated like one that is not aggressive.
    if (!p || !p->agressive || PermaIn<AI_State_Arrest>(machine.currentMachineState().get())) return;
    machine.SwitchState(e->states.Take<AI_State_Arrest>(StealthStatesKey(), PermaChildOf(args)));
}

}  // namespace tavlin
