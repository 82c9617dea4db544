/*
 * Translates trigger contacts of player objects into the playerNear and itemNear flags of the
 * enemy's current block or bribe state. Each callback finds the child, checks it against the list
 * and then visits the state. List and flags change only inside that visit, so contacts during
 * other states leave both as they were.
 */
#include "game/enemies/blocker_trigger.h"

#include "engine/physics/collider_2d.h"
#include "game/characters/character_controler.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_states.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"

namespace tavlin {

namespace {

CharacterControler* BlockerChildOf(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return nullptr;
    return other->gameObject()->GetComponent<CharacterControler>();
}

template <class S>
bool BlockerHoldsWanted(const CharacterControler& child, const S& state) {
    const itemManager* holder = child.GetComponent<itemManager>();
    const ItemBehavior* held = holder ? holder->held() : nullptr;
    // Empty hands never match, even when the state's toGet is empty too.
    return held && held == state.toGet.get();
}

template <class S>
void BlockerArrive(BlockerTrigger& trigger, CharacterControler& child, S& state) {
    trigger.list.emplace_back(&child);
    state.playerNear = true;
    if (BlockerHoldsWanted(child, state)) state.itemNear = true;
}

template <class S>
void BlockerLeave(BlockerTrigger& trigger, CharacterControler& child, S& state) {
    // Only the child holding the wanted item clears itemNear; another child walking off leaves it
    // set.
    if (BlockerHoldsWanted(child, state)) state.itemNear = false;
    for (auto it = trigger.list.begin(); it != trigger.list.end(); ++it)
        if (it->get() == &child) {
            trigger.list.erase(it);
            break;
        }
    // With two children listed, the first to leave keeps playerNear true and the second clears it.
    if (trigger.list.empty()) state.playerNear = false;
}

// The enemy's present state when it is a block or a bribe state, through `visit`.
template <class F>
void BlockerVisitState(BlockerTrigger& trigger, F&& visit) {
    // Both state types offer toGet, playerNear and itemNear, so one generic callable serves
    // either; without an enemy or a machine, nothing is visited.
    auto* enemy = trigger.GetComponentInParent<EnemyController>();
    if (!enemy || !enemy->stateMachine) return;
    State<EnemyController>* now = enemy->stateMachine->currentMachineState().get();
    if (auto* block = dynamic_cast<AI_State_Block*>(now))
        visit(*block);
    else if (auto* bribe = dynamic_cast<AI_State_Bribe*>(now))
        visit(*bribe);
}

}  // namespace

bool BlockerTrigger::Lists(const CharacterControler* child) const {
    for (const auto& c : list)
        if (c.get() == child) return true;
    return false;
}

void BlockerTrigger::OnTriggerStay2D(engine::Collider2D* other) {
    CharacterControler* child = BlockerChildOf(other);
    // Stay is called repeatedly, so the list check limits arrival to once per visit. Using stay
    // also picks up a child who was already inside when the enemy began to block.
    if (!child || Lists(child)) return;
    BlockerVisitState(*this, [&](auto& state) { BlockerArrive(*this, *child, state); });
}

void BlockerTrigger::OnTriggerExit2D(engine::Collider2D* other) {
    CharacterControler* child = BlockerChildOf(other);
    if (!child || !Lists(child)) return;
    BlockerVisitState(*this, [&](auto& state) { BlockerLeave(*this, *child, state); });
}

}  // namespace tavlin
