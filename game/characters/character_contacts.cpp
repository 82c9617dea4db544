// The trigger contacts of a child: silent contacts set flags and nearby objects or switch the
// state at once; prompt contacts enter the trigger into the table of their key group; a
// contact that ends takes its entries and flags away again.
#include <string>

#include "engine/object/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "game/actions/ga_player_2player_button.h"
#include "game/character_states/ladder.h"
#include "game/character_states/ledges.h"
#include "game/character_states/prompt_objects.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_light_girl.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/character_states/state_teleport.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_for_button.h"
#include "game/characters/character_controler.h"
#include "game/characters/prompt_choice.h"
#include "game/core/readiness_gate.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/ground_angle.h"
#include "game/enemies/hiding_place.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/teleporter.h"
#include "game/minigames/light_generator.h"
#include "game/scripting/button_messenger.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

// Every prompt of a child is drawn at this scale.
constexpr float kPromptScale = 0.4f;

// Looks on the trigger's own object only. A null result tells the caller that the tag came without
// its component.
template <class T>
T* On(engine::Collider2D* c) {
    return c->gameObject()->GetComponent<T>();
}

// The component on the trigger's parent object (columns sit above their triggers).
template <class T>
T* OnParent(engine::Collider2D* c) {
    // A trigger without a parent gives null, the same answer as a parent without the component.
    engine::Transform* parent = c->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<T>() : nullptr;
}

// Both tags are looked up through Teleporter_Simplified, so one set of tests serves both kinds;
// the tag matters again only when an instant teleporter picks its state.
bool IsTeleporterTag(const std::string& tag) { return tag == "Teleporter" || tag == "Teleporter_Simplified"; }
bool IsHidingTag(const std::string& tag) { return tag == "HidingPlace" || tag == "HidingPlaceForOne"; }

// Takes out the first match and returns at once, because erase invalidates the iterator. One
// removal is enough: the callers' lists are filled only after ListHolds has ruled out a duplicate.
// An item that is not in the list changes nothing.
template <class T>
void RemoveFrom(std::vector<engine::Ref<T>>& list, const T* item) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == item) {
            list.erase(it);
            return;
        }
}

// Compares by object address. The enter handlers ask this before they append, which keeps each
// generator or button in its list once.
template <class T>
bool ListHolds(const std::vector<engine::Ref<T>>& list, const T* item) {
    for (const auto& r : list)
        if (r.get() == item) return true;
    return false;
}

}  // namespace

void CharacterControler::OnTriggerEnter2D(engine::Collider2D* other) { OnContactBegins(other); }

// Lets other code report a contact by a direct call. Null has to stop here, since every later step
// reads the collider's object.
void CharacterControler::iAmTriggered(engine::Collider2D* collider) {
    if (collider) OnContactBegins(collider);
}

// The steps run in this order and the first to return true takes the contact; false passes it on,
// even if the step has already set a flag. For example, the high end of a ladder is declined by
// the silent step and the up step, and then gets its prompt in the down step. Steal comes last, so
// it sees only what the others declined.
void CharacterControler::OnContactBegins(engine::Collider2D* other) {
    if (ProcessMuteTriggers(other)) return;
    if (ProcessTriggersResultingInUp(other)) return;
    if (ProcessTriggersResultingInDown(other)) return;
    if (ProcessSpecialTriggers(other)) return;
    ProcessTriggersResultingInSteal(other);
}

void CharacterControler::AddPrompt(PromptTable& table, engine::Collider2D* collider, TriggerType type,
                                   engine::Vector3 offset) {
    AddPromptCandidate(table, collider, type, offset, kPromptScale);
}

// ---- silent contacts ----

bool CharacterControler::ProcessMuteTriggers(engine::Collider2D* other) {
    const std::string& tag = other->gameObject()->tag();
    // A platform zone may be something else too, so the tests go on.
    if (tag == "Platform") myState.isNearPlatform = true;

    // A zone without its component still ends the handling here, so no later step can put a prompt
    // on it.
    if (tag == "GroundAngle") {
        if (GroundAngle* zone = On<GroundAngle>(other)) ApplySlope(*zone);
        return true;
    }
    if (tag == "LightSource") {
        // The flag goes up even if the component is missing and the pointer is null, so readers
        // must test the pointer and not rely on the flag alone. The same holds for the column,
        // entry point and item zone branches below.
        myState.isNearLight = true;
        nearbyObjects.currentLight = On<LightSource>(other);
        return true;
    }
    if (tag == "JumpLedge") {
        myState.isNearJumpLedge = true;
        RecordJumpLedge(other);
        return true;
    }
    if (tag == "LightGenerator") {
        EnterLightGenerator(other);
        return true;
    }
    if (tag == "ColumnsAnimations") {
        // The column is on the parent of the trigger. Contact with this kind counts as hiding at
        // once, while entering the mini kind below leaves isHiding alone.
        nearbyObjects.currentColumn = OnParent<Column>(other);
        myState.isNearColumn = true;
        myState.isHiding = true;
        return true;
    }
    if (tag == "KillObject") {
        EnterKillObject(other);
        return true;
    }
    if (tag == "ColumnsAnimationsMini") {
        nearbyObjects.currentColumn = OnParent<Column>(other);
        myState.isNearColumnMini = true;
        return true;
    }
    if (tag == "EntryPoint") {
        myState.isNearEntryPoint = true;
        nearbyObjects.currentEntryPoint = On<EntryPoint>(other);
        return true;
    }
    if (tag == "ItemZone") {
        myState.isNearItemZone = true;
        // The zone may lie anywhere below the enemy, so the search goes up through the parents.
        nearbyObjects.currentEnemyItemMenader = other->gameObject()->GetComponentInParent<EnemyController>();
        return true;
    }
    if (IsTeleporterTag(tag)) {
        Teleporter_Simplified* teleporter = On<Teleporter_Simplified>(other);
        // Only instant teleporters act on touch. For the others false is returned before anything
        // is recorded, and the up or down step enters a prompt according to useUpArrow.
        if (!teleporter || !teleporter->teleportInstantly) return false;
        // Flag and pointer are recorded before the switch, so they are already in place when the
        // teleport state takes over.
        myState.isNearTeleporterPlace = true;
        nearbyObjects.currentTeleporterPlace = teleporter;
        if (tag == "Teleporter")
            stateMachine->SwitchState(std::make_shared<State_Teleport>(dynamic_cast<Teleporter*>(teleporter)));
        else
            stateMachine->SwitchState(std::make_shared<State_Teleport_Simplified>(teleporter));
        return true;
    }
    return false;
}

void CharacterControler::EnterLightGenerator(engine::Collider2D* other) {
    LightGenerator* generator = other->gameObject()->GetComponentInParent<LightGenerator>();
    // A generator already in the list is ignored, so a repeated contact cannot leave a second
    // entry that a single exit would fail to remove.
    if (!generator || ListHolds(nearbyObjects.currentLightGenerators, generator)) return;
    myState.isInLight = true;
    nearbyObjects.currentLightGenerators.push_back(generator);
    // From here on it concerns the girl alone, in a light level, and only if she is standing in
    // the dark state. In other cases the light is just recorded.
    if (!isGirl() || !myState.insideLightLevel) return;
    auto* inDark = dynamic_cast<State_LightGirl*>(currentState().get());
    if (!inDark) return;
    // A light reached her where she stood in the dark.
    if (myState.isControlled)
        stateMachine->SwitchState(inDark->lastState);
    else
        stateMachine->SwitchState(std::make_shared<State_Wait>());
}

void CharacterControler::EnterKillObject(engine::Collider2D* other) {
    // The partner may be null when only one child is registered, so it is tested before its flag
    // is read.
    CharacterControler* partner = getOtherCharacter();
    // A kill zone acts once per attempt for both children.
    if (myState.isHitByKillObject || (partner && partner->myState.isHitByKillObject)) return;
    // Set before the zone's action and the state switch, so a further kill contact of either child
    // that arrives meanwhile returns above.
    myState.isHitByKillObject = true;
    GameOverParameters request;
    request.target = this;
    // A zone without the component still ends the game, but with no action and with the request's
    // default animation tags.
    if (Kill_Object* zone = On<Kill_Object>(other)) {
        if (zone->onKill) zone->onKill->Action(gameObject());
        request.mainPlayerIdleAnimationTag = zone->tags;
        // The partner's animation depends on whether the two were holding hands at the hit:
        // tagsOtherPair if they were, tagsOtherAlone if not. It must be read before the state
        // switch below, which may change the role.
        request.otherPlayerIdleAnimationTag = myState.inPair() ? zone->tagsOtherPair : zone->tagsOtherAlone;
    }
    stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(request));
}

// ---- prompt contacts ----

bool CharacterControler::ProcessTriggersResultingInUp(engine::Collider2D* other) {
    const std::string& tag = other->gameObject()->tag();
    if (tag == "Ladder") {
        LadderTrigger* end = On<LadderTrigger>(other);
        // A ladder has two end triggers, and only the one recorded as its lowTrigger leads up. The
        // high end falls through to the down step, which makes the mirrored test. A disabled end
        // gets no prompt from either.
        if (!end || !end->ladder || end->ladder->lowTrigger.get() != end || !end->isEnabled) return false;
        AddPrompt(parametersUp, other, TriggerType::LadderTrigger, end->visualButtonOffset);
        return true;
    }
    if (tag == "Chest") {
        // The boy gets no chest prompt; false lets the remaining steps look at the object.
        if (!isGirl()) return false;
        Chest* chest = On<Chest>(other);
        AddPrompt(parametersUp, other, TriggerType::Chest, chest ? chest->visualButtonOffset : engine::Vector3{});
        return true;
    }
    if (tag == "DownLedge") {
        DownLedge* ledge = On<DownLedge>(other);
        // A ledge is offered in one of two tables by its present height: low ones here under up,
        // high ones in the special step. The two tests on currentlyHigh are opposites, so a
        // contact cannot enter both.
        if (!ledge || ledge->currentlyHigh) return false;
        // A ledge that is already the current one is not entered again. The record is dropped in
        // ClearNearbyOnExit, which lets the prompt return at the next contact. A ledge without a
        // target is not recorded at all.
        if (nearbyObjects.currentDownLedge.get() == ledge || !ledge->target) return false;
        nearbyObjects.currentDownLedge = ledge;
        AddPrompt(parametersUp, other, TriggerType::LedgeDown, ledge->visualButtonOffset);
        return true;
    }
    if (IsTeleporterTag(tag)) {
        Teleporter_Simplified* teleporter = On<Teleporter_Simplified>(other);
        // The three teleporter tests divide the cases: instant ones were handled silently, those
        // with useUpArrow are prompted here, and the rest are prompted in the down step.
        if (!teleporter || teleporter->teleportInstantly || !teleporter->useUpArrow) return false;
        myState.isNearTeleporterPlace = true;
        nearbyObjects.currentTeleporterPlace = teleporter;
        AddPrompt(parametersUp, other, TriggerType::Teleport, teleporter->visualButtonOffset);
        return true;
    }
    return false;
}

bool CharacterControler::ProcessTriggersResultingInDown(engine::Collider2D* other) {
    const std::string& tag = other->gameObject()->tag();
    if (tag == "Ladder") {
        LadderTrigger* end = On<LadderTrigger>(other);
        // Counterpart of the test in the up step: only the trigger recorded as highTrigger leads
        // down.
        if (!end || !end->ladder || end->ladder->highTrigger.get() != end || !end->isEnabled) return false;
        AddPrompt(parametersDown, other, TriggerType::LadderTrigger, end->visualButtonOffset);
        return true;
    }
    if (tag == "UpLedge") {
        UpLedge* ledge = On<UpLedge>(other);
        // Flag, record and prompt are made even if the component is missing; the prompt then sits
        // at zero offset and currentUpLedge is null.
        myState.isNearUpLedge = true;
        nearbyObjects.currentUpLedge = ledge;
        AddPrompt(parametersDown, other, TriggerType::LedgeUp, ledge ? ledge->visualButtonOffset : engine::Vector3{});
        return true;
    }
    if (IsTeleporterTag(tag)) {
        Teleporter_Simplified* teleporter = On<Teleporter_Simplified>(other);
        if (!teleporter || teleporter->teleportInstantly || teleporter->useUpArrow) return false;
        myState.isNearTeleporterPlace = true;
        nearbyObjects.currentTeleporterPlace = teleporter;
        AddPrompt(parametersDown, other, TriggerType::Teleport, teleporter->visualButtonOffset);
        return true;
    }
    return false;
}

bool CharacterControler::ProcessTriggersResultingInLeft(engine::Collider2D*) const { return false; }
bool CharacterControler::ProcessTriggersResultingInRight(engine::Collider2D*) const { return false; }

bool CharacterControler::ProcessSpecialTriggers(engine::Collider2D* other) {
    engine::GameObject* object = other->gameObject();
    const std::string& tag = object->tag();
    // Worked out on demand by the three push branches. The pushable is searched for upwards from
    // the trigger, and it receives both collider and child because the offset may differ with
    // them. Without a pushable the offset is zero.
    auto pushOffset = [&] {
        PullPush* pushable = object->GetComponentInParent<PullPush>();
        return pushable ? pushable->GetVisualButtonOffset(other, this) : engine::Vector3{};
    };
    if (tag == "PullPush") {
        AddPrompt(parametersSpecial, other, TriggerType::PushPull, pushOffset());
        return true;
    }
    if (tag == "PullPushLadder") {
        myState.canDoPushPullLadder = true;
        // The cast gives null for a collider that is not a box, although the flag is set all the
        // same.
        nearbyObjects.currentPullPushLadderCollider = dynamic_cast<engine::BoxCollider2D*>(other);
        AddPrompt(parametersSpecial, other, TriggerType::PushPullLadder, pushOffset());
        return true;
    }
    if (tag == "2PlayerPullPush") {
        myState.canDo2PushPull = true;
        nearbyObjects.current2PullPushCollider = dynamic_cast<engine::BoxCollider2D*>(other);
        AddPrompt(parametersSpecial, other, TriggerType::PushPull2, pushOffset());
        return true;
    }
    if (tag == "LadderJump") {
        LadderJump* jump = On<LadderJump>(other);
        myState.isNearLadderJump = true;
        nearbyObjects.currentLadderJump = jump;
        AddPrompt(parametersSpecial, other, TriggerType::LadderJump, jump ? jump->visualButtonOffset : engine::Vector3{});
        return true;
    }
    if (tag == "Button") {
        ButtonMessenger* button = On<ButtonMessenger>(other);
        // A disabled button is not recorded, and one already in the list is not recorded twice.
        // False still lets the steal step look at the object.
        if (!button || !button->enabled() || ListHolds(nearbyObjects.currentButton, button)) return false;
        myState.isNearButton = true;
        // Buttons are kept in a list because a child can touch several at once; isNearButton falls
        // only when the last one is left.
        nearbyObjects.currentButton.push_back(button);
        // The button stays recorded even when this child gets no prompt for it.
        VisualButton* visual = On<VisualButton>(other);
        GA_Player_2Player_Button* forTwo = On<GA_Player_2Player_Button>(other);
        // With reactToBothPlayers off and charType set to girl, the boy's contact records the
        // button but fails this test, so no prompt is drawn for him.
        bool forThisChild = button->reactToBothPlayers || button->charType == myType;
        // A prompt also needs an enabled VisualButton, which supplies the offset, a button that
        // reacts to characters, and, for a two-player button, that usingchar is not yet set.
        if (!visual || !visual->enabled() || button->ReactToTag != TAG_CHARACTER || !forThisChild ||
            (forTwo && forTwo->usingchar))
            return false;
        AddPrompt(parametersSpecial, other, TriggerType::Button, visual->visualButtonOffset);
        return true;
    }
    if (IsHidingTag(tag)) {
        HidingPlace* place = On<HidingPlace>(other);
        myState.isNearHidingPlace = true;
        nearbyObjects.currentHidingPlace = place;
        // Normally CanGetIntoHideout decides about the prompt. This exception shows it to the girl
        // where the place asks for it, even if that test fails. The place is recorded as nearby in
        // either case.
        bool girlAlone = isGirl() && place && place->showButtonForGirlAlone;
        if (!State_FreeMove::CanGetIntoHideout(this) && !girlAlone) return false;
        AddPrompt(parametersSpecial, other, TriggerType::HidingPlace, place ? place->visualButtonOffset : engine::Vector3{});
        return true;
    }
    if (tag == "ChangePlace") {
        ChangePlace* spot = On<ChangePlace>(other);
        AddPrompt(parametersSpecial, other, TriggerType::ChangePlace, spot ? spot->visualButtonOffset : engine::Vector3{});
        return true;
    }
    if (tag == "Item") {
        ItemBehavior* item = On<ItemBehavior>(other);
        myState.isNearItem = true;
        nearbyObjects.currentItemNear = item;
        // An object tagged as an item but without the component ends the handling here: the flag
        // is set, the pointer is null and no prompt appears.
        if (!item) return true;
        VisualButton* visual = On<VisualButton>(other);
        // An item that cannot be picked up, or that has no VisualButton to give an offset, stays
        // recorded as near but goes on without a prompt.
        if (!item->pickable || !visual) return false;
        AddPrompt(parametersSpecial, other, TriggerType::Item, visual->visualButtonOffset);
        return true;
    }
    if (tag == "DownLedge") {
        DownLedge* ledge = On<DownLedge>(other);
        // The high counterpart of the ledge test in the up step. It also requires
        // canHelpJumpToLedge, so a high ledge without that flag gives no prompt in either table.
        if (!ledge || !ledge->currentlyHigh || !ledge->canHelpJumpToLedge) return false;
        if (nearbyObjects.currentDownLedge.get() == ledge || !ledge->target) return false;
        nearbyObjects.currentDownLedge = ledge;
        AddPrompt(parametersSpecial, other, TriggerType::LedgeDown, ledge->visualButtonOffset);
        return true;
    }
    // Windows are known by their component and not by a tag. Each tag branch above returns, so
    // this is reached only by objects whose tag matched none of them.
    if (WindowItem* window = On<WindowItem>(other)) {
        AddPrompt(parametersSpecial, other, TriggerType::WindowItem, window->visualButtonOffset);
        return true;
    }
    return false;
}

bool CharacterControler::ProcessTriggersResultingInSteal(engine::Collider2D* other) {
    // Here too the component decides, whatever the tag is.
    StealParameters* steal = On<StealParameters>(other);
    if (!steal) return false;
    AddPrompt(parametersSteal, other, TriggerType::Steal, steal->visualButtonOffset);
    return true;
}

// ---- contacts that end ----

void CharacterControler::OnTriggerExit2D(engine::Collider2D* other) { iAmTriggeredExit(other); }

void CharacterControler::iAmTriggeredExit(engine::Collider2D* collider) {
    if (!collider) return;
    // The tables of all key groups are searched, since the collider alone does not tell which one
    // took it.
    for (const PromptGroup& g : PromptGroups()) {
        const PromptEntry* entry = g.table->Find(collider);
        if (!entry) continue;
        // The key is read before Remove, because the entry pointer refers into the table and must
        // not be used afterwards. RecalculateTrigger follows the removal, so it works on the
        // candidates that are left.
        GameKeySprites key = KeyOf(g, *entry);
        g.table->Remove(collider);
        RecalculateTrigger(*g.table, key);
        // After a steal entry is removed the handling stops, and the flag clearing below is
        // skipped.
        if (g.table == &parametersSteal) return;
    }
    ClearNearbyOnExit(collider);
}

// Undoes by tag what the enter steps recorded. Some branches clear at once; those that compare
// first do so because a newer contact may have replaced the record.
void CharacterControler::ClearNearbyOnExit(engine::Collider2D* other) {
    const std::string& tag = other->gameObject()->tag();
    NearbyObjects& near = nearbyObjects;
    if (tag == "Platform") {
        myState.isNearPlatform = false;
    } else if (IsHidingTag(tag)) {
        myState.isNearHidingPlace = false;
        near.currentHidingPlace = nullptr;
    } else if (tag == "ColumnsAnimationsMini") {
        near.currentColumn = nullptr;
        myState.isNearColumnMini = false;
        myState.isHiding = false;
    } else if (tag == "ColumnsAnimations") {
        // Leaving one column while another has become the current one must keep the hiding state,
        // so only the exit from the recorded column clears it.
        if (OnParent<Column>(other) == near.currentColumn.get()) {
            near.currentColumn = nullptr;
            myState.isNearColumn = false;
            myState.isHiding = false;
        }
    } else if (tag == "JumpLedge") {
        myState.isNearJumpLedge = false;
        near.currentJumpLedge = nullptr;
    } else if (tag == "EntryPoint") {
        myState.isNearEntryPoint = false;
        near.currentEntryPoint = nullptr;
    } else if (tag == "LadderJump") {
        myState.isNearLadderJump = false;
        near.currentLadderJump = nullptr;
    } else if (tag == "ItemZone") {
        myState.isNearItemZone = false;
        near.currentEnemyItemMenader = nullptr;
    } else if (tag == "LightSource") {
        myState.isNearLight = false;
        near.currentLight = nullptr;
    } else if (IsTeleporterTag(tag)) {
        // With overlapping teleporters A and B entered in that order, the record holds B. Leaving
        // A finds no match and changes nothing; leaving B clears both flag and pointer.
        if (near.currentTeleporterPlace.get() == On<Teleporter_Simplified>(other)) {
            myState.isNearTeleporterPlace = false;
            near.currentTeleporterPlace = nullptr;
        }
    } else if (tag == "Item") {
        if (near.currentItemNear.get() == On<ItemBehavior>(other)) {
            myState.isNearItem = false;
            near.currentItemNear = nullptr;
        }
    } else if (tag == "Button") {
        ButtonMessenger* button = On<ButtonMessenger>(other);
        // If buttons A and B are held, leaving A shortens the list to B and the flag stays up.
        // Only the exit from B empties the list and lowers it.
        if (button && ListHolds(near.currentButton, button)) {
            RemoveFrom(near.currentButton, button);
            if (near.currentButton.empty()) myState.isNearButton = false;
        }
    } else if (tag == "LightGenerator") {
        LeaveLightGenerator(other);
    } else if (tag == "DownLedge") {
        // Without this reset the same ledge would count as already current at the next contact and
        // get no prompt.
        if (near.currentDownLedge.get() == On<DownLedge>(other)) near.currentDownLedge = nullptr;
    } else if (tag == "UpLedge") {
        if (near.currentUpLedge.get() == On<UpLedge>(other)) {
            myState.isNearUpLedge = false;
            near.currentUpLedge = nullptr;
        }
    } else if (tag == "GroundAngle") {
        if (GroundAngle* zone = On<GroundAngle>(other)) LeaveSlope(*zone);
    } else if (tag == "PullPushLadder") {
        myState.canDoPushPullLadder = false;
        near.currentPullPushLadderCollider = nullptr;
    } else if (tag == "2PlayerPullPush") {
        myState.canDo2PushPull = false;
        near.current2PullPushCollider = nullptr;
    }
}

void CharacterControler::LeaveLightGenerator(engine::Collider2D* other) {
    LightGenerator* generator = other->gameObject()->GetComponentInParent<LightGenerator>();
    RemoveFrom(nearbyObjects.currentLightGenerators, generator);
    // Overlapping lights are counted by the list: with two generators, leaving the first keeps
    // isInLight true, and only leaving the second goes on to the dark handling.
    if (!nearbyObjects.currentLightGenerators.empty()) return;
    myState.isInLight = false;
    if (!isGirl() || !myState.insideLightLevel) return;
    ChildState* state = currentState().get();
    // These states are left alone: she already stands in the dark, is blocked, or is ending the
    // game.
    if (dynamic_cast<State_LightGirl*>(state) || dynamic_cast<State_Blocked*>(state) ||
        dynamic_cast<State_ResponsibleForGameEnd*>(state))
        return;
    // A girl who is being led keeps following through the dark. A checkpoint being restored or a
    // wait at a button must not be interrupted by the switch either.
    if (myState.roleInPair == CharacterState::Role::Follow || ReadinessGate::restoringCheckpoint() ||
        dynamic_cast<State_WaitForButton*>(state))
        return;
    // Out of the last light, leading or alone: she stops in the dark.
    stateMachine->SwitchState(std::make_shared<State_LightGirl>(currentState()));
}

}  // namespace tavlin
