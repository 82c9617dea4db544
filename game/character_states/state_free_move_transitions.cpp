// The transitions out of free movement: the stick and the keys, read through the prompt the
// child shows for each key, lead to the next state. No prompt, or one of another kind, gives
// nothing; the first resolver that gives a state ends the step with it.
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/character_states/free_move_items.h"
#include "game/character_states/free_move_resolvers.h"
#include "game/character_states/ladder.h"
#include "game/character_states/ledges.h"
#include "game/character_states/prompt_objects.h"
#include "game/character_states/prompted.h"
#include "game/character_states/state_fishing.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_get_to_box.h"
#include "game/character_states/state_get_on_ladder.h"
#include "game/character_states/state_go_to_change_wait.h"
#include "game/character_states/state_help_jump_to_ladder.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_ladder_jumping.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_go_to_2_push_pull.h"
#include "game/character_states/state_push_pull.h"
#include "game/character_states/state_push_pull_ladder.h"
#include "game/character_states/state_running_jump.h"
#include "game/character_states/state_steal.h"
#include "game/character_states/state_teleport.h"
#include "game/character_states/state_teleport_simplified.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/running_jump.h"
#include "game/enemies/hiding_place.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/entry_point.h"
#include "game/mechanisms/fishing_rod.h"
#include "game/mechanisms/pull_push.h"
#include "game/mechanisms/teleporter.h"
#include "game/mechanisms/teleporter_simplified.h"
#include "game/scripting/button_messenger.h"
#include "game/scripting/gameplay_action.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

namespace {

using Role = CharacterState::Role;

// The stick must be this far up to get into a cart.
constexpr float kChestStick = 0.25f;

// Onto the ladder at this end: up from the low end, down from the high end.
ChildStatePtr GetOnLadder(LadderTrigger* trigger, int dir) {
    // The State_Ladder is built ahead and handed to the getting-on state, with the same ladder and
    // trigger for both.
    if (!trigger) return nullptr;
    Ladder* ladder = trigger->ladder.get();
    return std::make_shared<State_GetOnLadder>(dir, ladder, trigger, std::make_shared<State_Ladder>(ladder, trigger));
}

// An unset action is allowed and does nothing. The child's game object is passed along as the
// action's argument.
void Fire(const engine::Ref<GameplayAction>& action, CharacterControler& owner) {
    if (action) action->Action(owner.gameObject());
}

}  // namespace

// The default rule set, which free movement passes to the shared resolvers. The flags in it switch
// single branches on or off, so a change to a default changes free movement itself.
const FreeMoveRules FreeMoveRules::freeMove{};

ChildStatePtr State_FreeMove::ResolveUpMovements(CharacterControler& owner, const GameInputEvent& e) {
    return FreeMoveResolveUp(owner, e, FreeMoveRules::freeMove);
}

ChildStatePtr State_FreeMove::ResolveDownMovements(CharacterControler& owner, const GameInputEvent& e) {
    return FreeMoveResolveDown(owner, e, FreeMoveRules::freeMove);
}

// The flag parameter is ignored: a hold ends the step only by giving a state.
ChildStatePtr State_FreeMove::ResolveHoldGesture(CharacterControler& owner, const GameInputEvent& e, bool&) {
    return FreeMoveResolveHold(owner, e, FreeMoveRules::freeMove);
}

ChildStatePtr State_FreeMove::ResolveActionPressed(CharacterControler& owner, const GameInputEvent&, bool& otherReasonToEnd) {
    // Passes the copy s and not owner.myState, so the near-object flags tested in the resolver are
    // those from the start of the step.
    return FreeMoveResolveAction(owner, s, FreeMoveRules::freeMove, otherReasonToEnd);
}

// The first prompt found decides. A ledge or chest prompt ends the search even if it leads
// nowhere, so a passage or ladder in the same spot is not tried after it. The ledge goes first,
// then the chest, the passage and the ladder.
ChildStatePtr FreeMoveResolveUp(CharacterControler& owner, const GameInputEvent& e, const FreeMoveRules& rules) {
    constexpr GameKeySprites key = GameKeySprites::TransportUp;
    if (engine::GameObject* o = Prompted(owner, key, TriggerType::LedgeDown)) {
        auto* ledge = o->GetComponent<DownLedge>();
        return ledge ? ledge->ResolveDownLedge(&owner, false) : nullptr;
    }
    if (engine::GameObject* o = Prompted(owner, key, TriggerType::Chest)) {
        // The comparison is strict: a stick at exactly 0.25 is not enough, 0.3 is.
        if (e.leftStick().y <= kChestStick) return nullptr;
        auto* cart = o->GetComponent<Cart>();
        if (!cart) {
            // Only a cart takes a child in; a plain chest is pushed or climbed.
            engine::Log::Error("The chest prompt of " + o->name() + " is not a cart: nothing to get into");
            return nullptr;
        }
        // The child's x decides which of the cart's two entry points is used.
        return std::make_shared<State_GetToBox>(1.2f, cart,
                                                State_GetToBox::TakesSecondPoint(*cart, owner.transform()->position().x));
    }
    if (auto* t = PromptedComponent<Teleporter_Simplified>(owner, key, TriggerType::Teleport)) {
        // A plain passage under the stick up is entered without the open test.
        if (rules.passageOpenCheck && dynamic_cast<Teleporter*>(t) && !t->CheckTeleporterOpen(&owner)) return nullptr;
        return PassageState(t);
    }
    if (auto* trigger = PromptedComponent<LadderTrigger>(owner, key, TriggerType::LadderTrigger))
        return GetOnLadder(trigger, +1);
    return nullptr;
}

// The ladder goes before the passage here, the reverse of the way up, and the upper ledge comes
// last.
ChildStatePtr FreeMoveResolveDown(CharacterControler& owner, const GameInputEvent&, const FreeMoveRules& rules) {
    constexpr GameKeySprites key = GameKeySprites::TransportDown;
    if (auto* trigger = PromptedComponent<LadderTrigger>(owner, key, TriggerType::LadderTrigger))
        return GetOnLadder(trigger, -1);
    // Unlike the way up, the open test covers both kinds of passage. A closed one ends the search
    // with nothing, so the ledge below is not looked at.
    if (auto* t = PromptedComponent<Teleporter_Simplified>(owner, key, TriggerType::Teleport))
        return !rules.passageOpenCheck || t->CheckTeleporterOpen(&owner) ? PassageState(t) : nullptr;
    if (auto* ledge = PromptedComponent<UpLedge>(owner, key, TriggerType::LedgeUp)) return ledge->ResolveUpLedge(&owner);
    return nullptr;
}

ChildStatePtr FreeMoveResolveHold(CharacterControler& owner, const GameInputEvent&, const FreeMoveRules& rules) {
    // The rules choose which key's prompt must show the push: the hold prompt or the ordinary
    // action prompt. The prompted object itself need not be the pushable, since the component is
    // searched for in its parents; if none is found, the ladder is still tried.
    const GameKeySprites pushKey = rules.pushPullOnHoldPrompt ? GameKeySprites::Hold : GameKeySprites::Action;
    if (engine::GameObject* o = Prompted(owner, pushKey, TriggerType::PushPull))
        if (auto* pushable = o->GetComponentInParent<PullPush>())
            return std::make_shared<State_PushPull>(pushable->GetClosestCollider(&owner), owner.transform()->position().y);
    // With this rule on, a hold also gets the child onto a ladder from its low end, through the
    // same prompt that the stick up uses.
    if (!rules.ladderOnHold) return nullptr;
    if (auto* trigger = PromptedComponent<LadderTrigger>(owner, GameKeySprites::TransportUp, TriggerType::LadderTrigger))
        return GetOnLadder(trigger, +1);
    return nullptr;
}

// Works in three stages. Prompts for ledge, pushing and place changing come first, then one of the
// nearby-object branches, and last the fishing rod. Several branches act without giving a state,
// so the later stages can still run in the same call; otherReasonToEnd is set only when an item
// was taken.
ChildStatePtr FreeMoveResolveAction(CharacterControler& owner, const CharacterState& s, const FreeMoveRules& rules,
                                    bool& otherReasonToEnd) {
    constexpr GameKeySprites key = GameKeySprites::Action;
    // A ledge that gives no state does not end the search here, unlike in FreeMoveResolveUp.
    if (auto* ledge = PromptedComponent<DownLedge>(owner, key, TriggerType::LedgeDown))
        if (ChildStatePtr next = ledge->ResolveDownLedge(&owner, true)) return next;
    if (engine::GameObject* o = Prompted(owner, key, TriggerType::PushPull2))
        if (auto* pushable = o->GetComponentInParent<PullPush>())
            return std::make_shared<State_Go_To_2PushPull>(pushable->GetClosestCollider(&owner));
    if (Prompted(owner, key, TriggerType::PushPullLadder)) {
        if (rules.logLadderPushPull) engine::Log::Error("return pushpull");
        return std::make_shared<State_PushPullLadder>(owner.nearbyObjects.currentPullPushLadderCollider.get(),
                                                      owner.transform()->position().y);
    }
    // Changing places needs a leader with a partner, and then both children are sent to the same
    // place. A child that is alone or follows fires the place's own action instead.
    if (auto* place = rules.changePlace ? PromptedComponent<ChangePlace>(owner, key, TriggerType::ChangePlace) : nullptr) {
        CharacterControler* other = owner.getOtherCharacter();
        if (owner.myState.roleInPair == Role::Lead && other) {
            other->stateMachine->SwitchState(std::make_shared<State_GoToChangeWait>(place));
            owner.stateMachine->SwitchState(std::make_shared<State_GoToChangeWait>(place));
        } else {
            Fire(place->actionOnAlone, owner);
        }
    }
    // One branch at most runs, in the order button, ladder jump, entry point, item. An item zone
    // overrules the first three: a child near both a button and a zone hands over its item and
    // presses nothing. Picking an item up is tried only when none of the others is near.
    if (!s.isNearItemZone && s.isNearButton) {
        // Every button in reach, in the order they were reached; the step goes on.
        for (const engine::Ref<ButtonMessenger>& button : owner.nearbyObjects.currentButton)
            if (button) button->PressButton(owner.gameObject());
    } else if (!s.isNearItemZone && s.isNearLadderJump) {
        if (ChildStatePtr next = FreeMoveResolveLadderJump(owner, rules)) return next;
    } else if (!s.isNearItemZone && s.isNearEntryPoint) {
        if (EntryPoint* door = owner.nearbyObjects.currentEntryPoint.get()) door->goInside(&owner);
    } else if (!s.isNearItemZone) {
        if (FreeMoveTakeItem(owner)) otherReasonToEnd = true;
    } else if (s.isNearItemZone) {
        FreeMoveHandOverItem(owner);
    }
    // Reached after the branches above unless they gave a state, so a child with a rod can press a
    // button and start fishing with the same key press. The flag comes from the passed copy, so a
    // change the branches make to the owner's flags does not count yet.
    if (s.isWieldingFishingRod) return std::make_shared<State_Fishing>(owner.nearbyObjects.currentFishingRod.get());
    return nullptr;
}

// The two children play different parts at one spot. The girl goes to help at once; the boy needs
// her there and otherwise gets the spot's action for a boy alone.
ChildStatePtr FreeMoveResolveLadderJump(CharacterControler& owner, const FreeMoveRules& rules) {
    LadderJump* spot = owner.nearbyObjects.currentLadderJump.get();
    if (!spot) return nullptr;
    if (owner.isGirl()) return std::make_shared<State_HelpJumpToLadder>(spot);
    CharacterControler* girl = owner.getOtherCharacter();
    if (!girl) return nullptr;
    // Leading, he sends her to her spot; her state starts his jump.
    if (rules.leaderSendsGirlToHelp && owner.myState.roleInPair == Role::Lead)
        girl->stateMachine->SwitchState(std::make_shared<State_HelpJumpToLadder>(spot));
    // Helping somewhere else does not count: she must be in the helping state and at this same
    // spot. While liftReady is still false he gets nothing, neither the jump nor the action for a
    // boy alone, and can press again later.
    const bool helpsHere = dynamic_cast<State_HelpJumpToLadder*>(girl->currentState().get()) &&
                           girl->nearbyObjects.currentLadderJump.get() == spot;
    if (helpsHere) return spot->liftReady ? std::make_shared<State_LadderJumping>(spot) : nullptr;
    Fire(spot->boyAloneAction, owner);
    return nullptr;
}

// Gives no state in any case; a used tap is reported through the flag alone, which is what
// ExecuteState looks at.
ChildStatePtr State_FreeMove::ResolveTapUp(CharacterControler& owner, const GameInputEvent&, bool& otherReasonToEnd) {
    if (FreeMoveTapItem(owner)) otherReasonToEnd = true;
    return nullptr;
}

ChildStatePtr State_FreeMove::ResolveStealPressed(CharacterControler& owner, const GameInputEvent&) {
    return FreeMoveResolveSteal(owner);
}

// The prompt alone is not enough: the spot itself must also allow the action for this child. The
// present state is handed to the new one.
ChildStatePtr FreeMoveResolveSteal(CharacterControler& owner) {
    auto* spot = PromptedComponent<StealParameters>(owner, GameKeySprites::Steal, TriggerType::Steal);
    if (!spot || !spot->CanPerformAction(&owner)) return nullptr;
    return std::make_shared<State_Go_To_Steal>(spot, owner.currentState());
}

ChildStatePtr State_FreeMove::ResolveRunningJump(CharacterControler& owner) {
    CharacterMotor* motor = owner.movement.get();
    RunningJump* spot = owner.nearbyObjects.currentJumpLedge.get();
    if (!owner.isGirl() || !s.isNearJumpLedge || !motor || !motor->running || !spot) return nullptr;
    // The run must head toward the spot. With the spot at x 12 and the girl at x 10, dir is 1, so
    // a motor direction of -1 gives no jump. Equal positions count as 1.
    int dir = spot->transform()->position().x < owner.transform()->position().x ? -1 : 1;
    if (dir != motor->direction()) return nullptr;
    // Giving a state ends the step before SneakOrRun, so the running flag is cleared here by hand.
    motor->running = false;
    return std::make_shared<State_RunningJump>(owner.currentState());
}

// Handles three outcomes: entering the place, joining the boy who already hides there, or the
// reaction to a girl who may not get in.
ChildStatePtr State_FreeMove::ResolveHidingPlace(CharacterControler& owner) {
    HidingPlace* place = owner.nearbyObjects.currentHidingPlace.get();
    if (!place) return nullptr;
    const bool leads = owner.myState.roleInPair == Role::Lead;
    if (CanGetIntoHideout(&owner)) {
        // The role is read afresh below, after this call, while leads keeps the value from before
        // it.
        if (place->gameObject()->CompareTag("HidingPlaceForOne") && leads) owner.Pair(true, false);
        if (owner.isBoy() || owner.myState.roleInPair != Role::Alone)
            return std::make_shared<State_PlaceEnter>(place, true, nullptr);
        // Reached by a girl whose role is Alone at this point, as when the boy already hides in
        // this place. The two are paired and the control is switched before she takes the hidden
        // pair state.
        owner.Pair(true, false);
        CharacterControler::SwitchCharacters(false);
        return std::make_shared<State_Pair_Hidden>(true);
    }
    // Comes into play only when entry was refused, and not for a girl who leads.
    if (owner.isGirl() && !leads && place->onGirlEntryWithoutBoy) {
        float now = engine::Time::time();
        // The time is kept on the place, so the pause survives a change of the child's state. With
        // a cooldown of 3 and a last firing at 10, a press at 12 does nothing and one at 13.5
        // fires again.
        if (now - place->onGirlWithoutBoyLastTime > place->onGirlWithoutBoyCooldownTime) {
            place->onGirlWithoutBoyLastTime = now;
            Fire(place->onGirlEntryWithoutBoy, owner);
        }
    }
    return nullptr;
}

// The boy is let in before the place is looked at, so true does not mean that a place exists;
// ResolveHidingPlace checks that itself first.
bool State_FreeMove::CanGetIntoHideout(const CharacterControler* owner) {
    if (!owner) return false;
    if (owner->isBoy()) return true;
    HidingPlace* place = owner->nearbyObjects.currentHidingPlace.get();
    if (!place || !place->canAccomodateTwo) return false;
    if (owner->myState.roleInPair == Role::Lead) return true;
    CharacterControler* boy = CharacterControler::boy.get();
    return boy && boy->nearbyObjects.currentHidingPlace.get() == place &&
           dynamic_cast<State_PlaceHide*>(boy->currentState().get()) != nullptr;
}

}  // namespace tavlin
