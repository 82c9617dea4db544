/*
 * Decides from the children's live state whether a chain of actions goes on, or which outcome
 * actions run. The gates rewrite useNext on each run and may set oneTime once they pass; the item
 * gate also picks an action to run on failure. The pair check leaves useNext alone and only runs
 * outcomes, handing each the object in objectUsing.
 */
#include "game/scripting/child_condition_actions.h"

#include "engine/core/log.h"
#include "game/character_states/state_dance.h"
#include "game/character_states/state_free_move.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/scripting/child_rules.h"
#include "game/scripting/condition_actions.h"

namespace tavlin {

namespace {

// Whatever item the object holds: the item manager of the children is not built yet, so the
// items are asked who holds them.
bool HoldsSomeItem(const engine::GameObject* o) {
    if (!o) return false;
    for (ItemBehavior* item : engine::FindObjectsOfType<ItemBehavior>())
        if (item->owner.get() == o) return true;
    return false;
}

// Nothing here clears oneTime again, so a later failed run closes useNext but leaves oneTime set
// by an earlier success.
void PassOrFail(GameplayAction& gate, bool passed, bool oneTimeAfterSuccess) {
    gate.useNext = passed;
    if (passed && oneTimeAfterSuccess) gate.oneTime = true;
}

}  // namespace

void GA_Check_Item::PerformedAction() {
    ItemBehavior* item = target ? target->GetComponent<ItemBehavior>() : nullptr;
    if (!item) engine::Log::Error("GA_Check_Item on '" + name() + "' has no target item");
    // A missing item and an item nobody holds both leave owner null, which fails the check below.
    owner = item ? item->owner.get() : nullptr;
    useNext = true;
    engine::GameObject* caller = objectUsing.get();
    engine::GameObject* holder = owner.get();
    bool failed = !holder || holder->GetComponent<EnemyController>();
    if (!failed && holder != caller) {
        CharacterControler* c = ChildOf(caller);
        CharacterControler* other = c ? c->getOtherCharacter() : nullptr;
        // When the boy calls and the girl holds the item, this passes only if checkOtherInPair is
        // set and the boy's own state says he is in a pair; otherwise the check fails.
        bool partnerHolds = checkOtherInPair && c && c->myState.inPair() && other && other->gameObject() == holder;
        failed = !partnerHolds;
    }
    if (!failed) {
        if (nextActionOneTimeAfterSuccess) oneTime = true;
        return;
    }
    useNext = false;
    // With differentiateFails, "wrong item" means the caller holds any item at all; a null caller
    // counts as holding none.
    const engine::Ref<GameplayAction>& onFail =
        differentiateFails ? (HoldsSomeItem(caller) ? onWrongItemFail : onNoItemFail) : onFailCheck;
    RunOutcome(onFail, caller);
}

void GA_Player_Check_Run::PerformedAction() {
    owner = CharacterControler::girl.get();
    PassOrFail(*this, owner && IsRunning(*owner), nextActionOneTimeAfterSuccess);
}

void GA_Player_Check_Stealth::PerformedAction() {
    owner = CharacterControler::boy.get();
    PassOrFail(*this, owner && IsSneaking(*owner), nextActionOneTimeAfterSuccess);
}

void GA_Player_Check_State::PerformedAction() {
    // Starts closed, so a missing target or an unhandled state leaves the gate shut.
    useNext = false;
    CharacterControler* c = target.get();
    if (!c) {
        engine::Log::Error("GA_Player_Check_State on '" + name() + "' has no target");
        return;
    }
    if (stateToLeave == EnumState::State_FreeMove || stateToLeave == EnumState::State_Dance) {
        const ChildState* s = c->currentState().get();
        // The cast of a null state gives null, so a child without a state counts as having left
        // and the gate passes.
        bool stillIn = stateToLeave == EnumState::State_FreeMove ? dynamic_cast<const State_FreeMove*>(s) != nullptr
                                                                  : dynamic_cast<const State_Dance*>(s) != nullptr;
        if (!stillIn) {
            useNext = true;
            engine::Log::Info(s ? StateClassOf(s) : std::string("null"));
        }
    } else {
        engine::Log::Info("NIE MA W KODZIE USTAWIONEGO TEGO STATE-A TRZEBA DODAC: " + EnumStateName(stateToLeave));
    }
    if (useNext && nextActionOnetimeAfterSuccess) oneTime = true;
}

void GA_Check_Pair::PerformedAction() {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    engine::GameObject* caller = objectUsing.get();
    if (!boy) {
        engine::Log::Warning("GA_Check_Pair on '" + name() + "': there is no boy; no branch runs");
        return;
    }
    CharacterControler* callerChild = ChildOf(caller);
    // The boy's state alone decides between pair and alone. If the girl follows and is also the
    // caller, onPair, onGirlFollow and onTargetFollow run in that order.
    if (boy->myState.inPair()) {
        RunOutcome(onPair, caller);
        if (IsFollower(*boy)) RunOutcome(OnBoyFollow, caller);
        if (girl && IsFollower(*girl)) RunOutcome(onGirlFollow, caller);
        if (callerChild && IsFollower(*callerChild)) RunOutcome(onTargetFollow, caller);
        return;
    }
    RunOutcome(onAlone, caller);
    // onAlone has already run for any caller; only a child goes on to the boy or girl branch.
    if (!callerChild) return;
    RunOutcome(callerChild->isBoy() ? onAloneBoy : onAloneGirl, caller);
}

}  // namespace tavlin
