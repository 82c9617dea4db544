/*
 * Carries out the child-state actions. Each PerformedAction first settles whom it acts on (the
 * authored target, the caller or the controlled child), then either hands a state to that child's
 * state machine or writes flags that stay until something else writes them. State changes go
 * through ChildStateSwitch, which ignores a missing child, machine or state, so many actions pass
 * their target on unchecked. Where control must move as well, ChildStateTakeControl does it beside
 * the switch.
 */
#include "game/mechanisms/item_manager.h"
#include "game/actions/child_state_actions.h"

#include <memory>

#include "engine/animation/skeleton_animation.h"
#include "game/hud/active_player_indicator.h"
#include "engine/core/log.h"
#include "game/camera/camera_switching.h"
#include "game/camera/trip_camera.h"
#include "game/character_states/state_aim_mirror.h"
#include "game/character_states/state_dance.h"
#include "game/character_states/state_dance_tutorial.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_interaction_point.h"
#include "game/character_states/state_light_girl.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/hiding_steps.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/arm_follower.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/characters/character_controler.h"
#include "game/enemies/hiding_place.h"
#include "game/mechanisms/fishing_rod.h"
#include "game/mechanisms/sling_shot.h"
#include "game/mechanisms/teleporter_simplified.h"
#include "game/minigames/dance_notes.h"
#include "game/minigames/mirror.h"
#include "game/scripting/child_rules.h"

namespace tavlin {

namespace {

// The one gate to the state machine in these actions. A null child, a child without a machine or a
// null state leaves everything as it was, without a log line.
void ChildStateSwitch(CharacterControler* child, ChildStatePtr state) {
    if (child && child->stateMachine && state) child->stateMachine->SwitchState(std::move(state));
}

// Control to `child`, the other child to idle, no hand shown.
void ChildStateTakeControl(CharacterControler* child) {
    CharacterControler::ManualSwitch(child->getOtherCharacter(), child, false);
}

// The explicit target, or else the controlled child, which then stays the target.
CharacterControler* ChildStateTargetOrControlled(engine::Ref<CharacterControler>& target) {
    // Writes the found child back into the caller's reference. If the boy is controlled at the
    // first use, a later use still acts on the boy, even when the girl is controlled by then.
    if (!target) target = CharacterControler::currentlyControlling();
    return target.get();
}

// A child answers with the motor it holds in `movement`; any other object with a CharacterMotor
// component of its own. The result is null when neither is found.
CharacterMotor* ChildStateMotorOf(engine::GameObject* o) {
    if (!o) return nullptr;
    if (CharacterControler* c = o->GetComponent<CharacterControler>()) return c->movement.get();
    return o->GetComponent<CharacterMotor>();
}

}  // namespace

// `remembered` is used by free movement alone; the other cases build a fresh state. A value that
// its allow flag forbids returns at once, so the child keeps the state it has.
void RestoreStateByEnum(CharacterControler& child, EnumState value, const ChildStatePtr& remembered, bool returnOld,
                        bool allowLight, bool allowAim) {
    switch (value) {
    case EnumState::State_AimMirror:
        if (!allowAim) return;
        // Both children are made single by writing their roles directly, before control moves, so
        // the aiming child does not enter the aim as half of a pair.
        child.myState.roleInPair = CharacterState::Role::Alone;
        if (CharacterControler* other = child.getOtherCharacter()) other->myState.roleInPair = CharacterState::Role::Alone;
        ChildStateTakeControl(&child);
        CameraSwitching::SwitchCameraToCharacter(&child);
        // Installed last, so nothing that the control and camera switches do to the child's state
        // can replace the aim.
        ChildStateSwitch(&child, std::make_shared<State_AimMirror>());
        return;
    case EnumState::State_FreeMove:
        // With returnOld and a remembered state, that very object goes back in with whatever it
        // holds; with either one missing, a new free movement starts.
        ChildStateSwitch(&child, returnOld && remembered ? remembered : std::make_shared<State_FreeMove>());
        ChildStateTakeControl(&child);
        return;
    case EnumState::State_LightGirl:
        // The argument is built before the switch, so the lit state receives the state it is about
        // to replace.
        if (allowLight) ChildStateSwitch(&child, std::make_shared<State_LightGirl>(child.currentState()));
        return;
    case EnumState::State_MoveAfter:
        ChildStateSwitch(&child, std::make_shared<State_MoveAfter>());
        return;
    case EnumState::State_Wait:
        ChildStateSwitch(&child, std::make_shared<State_Wait>());
        return;
    default:
        return;
    }
}

void GA_Player_Set_State::PerformedAction() {
    // The caller replaces the authored target, and a caller that yields no child leaves null here,
    // which the next call reports and then ignores.
    if (usePlayerThatTriggered) target = ChildOf(objectUsing.get());
    SetStateToControler(target.get(), stateToSet, hidingPlace.get());
}

void GA_Player_Set_State::SetStateToControler(CharacterControler* target, EnumState stateToSet, HidingPlace* hidingPlace) {
    // Checked before the switch, since several cases below read the child's members directly.
    if (!target) {
        engine::Log::Error("No child to set " + EnumStateName(stateToSet) + " on");
        return;
    }
    switch (stateToSet) {
    case EnumState::State_Dance:
        ChildStateSwitch(target, std::make_shared<State_Dance>());
        return;
    case EnumState::State_FreeMove:
        ChildStateSwitch(target, std::make_shared<State_FreeMove>());
        ChildStateTakeControl(target);
        return;
    case EnumState::State_LightGirl:
        ChildStateSwitch(target, std::make_shared<State_LightGirl>(target->currentState()));
        return;
    case EnumState::State_MoveAfter:
        ChildStateSwitch(target, std::make_shared<State_MoveAfter>());
        return;
    case EnumState::State_PlaceHide: {
        // Hiding needs the place the child hides in; without one the child would turn
        // invisible and hidden from enemies in the open.
        if (!hidingPlace) {
            engine::Log::Error("Cannot hide " + target->gameObject()->name() + ": no hiding place given");
            return;
        }
        // The motor is stopped first, so the child does not carry its old speed into the hiding
        // state.
        if (CharacterMotor* motor = target->movement.get()) motor->Zero_Speed();
        // The renderer or its skeleton may be missing; the child then still hides, only without
        // being faded out here.
        if (auto* skeleton = target->skeletonRenderer ? target->skeletonRenderer->skeleton() : nullptr) skeleton->a = 0;
        target->myState.isHiding = true;
        PlayHidingTag(hidingPlace->anims.get(), "close", true);
        // The child's present parent is handed over with the hiding place, read before the switch
        // can change it.
        ChildStateSwitch(target, std::make_shared<State_PlaceHide>(hidingPlace, target->transform()->parent()));
        return;
    }
    case EnumState::State_Wait:
        ChildStateSwitch(target, std::make_shared<State_Wait>());
        return;
    default:
        // A state number without a case above changes nothing on the child and is only logged.
        engine::Log::Info("NIE MA UWZGLEDNIONEGO TEGO STATE-A DOPISAC:" + EnumStateName(stateToSet));
        return;
    }
}

void GA_SetNewState::PerformedAction() {
    // A constructor that returns null is harmless: ChildStateSwitch drops it and the old state
    // stays.
    if (controller && stateConstructor) ChildStateSwitch(controller.get(), stateConstructor->CreateTheState());
}

void GA_Player_GoTo::PerformedAction() {
    // Without a caller the target stays as authored or as the last use left it.
    if (useCharacterThatTriggered && objectUsing) target = objectUsing->transform();
    // The controlled child steps in only when there is no target at all. A target that is not a
    // child gives null, and the action ends below.
    CharacterControler* child = target ? target->gameObject()->GetComponent<CharacterControler>()
                                       : CharacterControler::currentlyControlling();
    if (!child || !toFollow) return;
    // The state is given the goal's position at this moment, not the transform, and the authored
    // action to run at the end.
    ChildStateSwitch(child, std::make_shared<State_GoToPoint>(movingSpeed, toFollow->position(), nullptr, idleTags,
                                                              walkTags, onEnd.get(), autoSetWaitAfterEnd));
}

void GA_Player_Interaction::PerformedAction() {
    CharacterControler* child = CharacterControler::currentlyControlling();
    if (!child) return;
    // Without a stopping point the child's own position is used, so it has nowhere to walk. This
    // action's position goes along as a separate point.
    const engine::Vector3 stop = pointToStop ? pointToStop->position() : child->transform()->position();
    ChildStateSwitch(child, std::make_shared<State_InteractionPoint>(movingSpeed, stop, transform()->position(),
                                                                     nextActionOnPoint.get(), idleTags, walkTags));
}

void GA_Player_Do_Action::PerformedAction() {
    // Unlike the pairing-flag actions, this one does not fall back on the controlled child;
    // without a target no key is pressed.
    CharacterControler* child = target.get();
    if (!child) return;
    switch (button) {
    case Buttons::Pair:
        child->Pair(true, false);
        return;
    case Buttons::Switch:
        CharacterControler::SwitchCharacters(true);
        return;
    case Buttons::SwitchManual: {
        CharacterControler* other = child->getOtherCharacter();
        // ManualSwitch runs with both children open to control, whatever the level has set. The
        // old values are kept here and put back afterwards: a partner at false is true during the
        // call and false again after it.
        bool mine = child->canChangeTo, theirs = other ? other->canChangeTo : false;
        child->canChangeTo = true;
        if (other) other->canChangeTo = true;
        CharacterControler::ManualSwitch(child, other, true);
        child->canChangeTo = mine;
        if (other) other->canChangeTo = theirs;
        return;
    }
    case Buttons::Steal:
        // The item manager sits on the child itself; a child without one ignores the key.
        if (auto* holder = child->GetComponent<itemManager>()) holder->Steal(child->gameObject());
        return;
    case Buttons::Exchange:
        if (auto* holder = child->GetComponent<itemManager>()) holder->Exchange(child);
        return;
    default:
        return;
    }
}

void GA_Player_Mode_Set::PerformedAction() {
    if (CharacterMotor* motor = target ? ChildStateMotorOf(target->gameObject()) : nullptr)
        motor->SwitchMode(setMovement, false);
}

void GA_Player_Pair_Set::PerformedAction() {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    // Nothing is done when the boy already has the wanted role, so repeating the action does not
    // rebuild the pair or reset the states.
    if (!boy || !girl || boyRole == boy->myState.roleInPair) return;
    using Role = CharacterState::Role;
    // Reached only while the boy has another role than Alone, because of the test above; the
    // controlled child's Pair call is then what parts the two.
    if (boyRole == Role::Alone) {
        if (CharacterControler* controlled = CharacterControler::currentlyControlling()) controlled->Pair(false, false);
        return;
    }
    // Lead makes the boy the leader; any role other than Lead or Alone makes the girl the leader.
    CharacterControler* leader = boyRole == Role::Lead ? boy : girl;
    CharacterControler* other = leader == boy ? girl : boy;
    leader->myState.isControlled = true;
    other->myState.isControlled = false;
    // Both start as single children whatever the old arrangement was, so the Pair call at the end
    // always begins from the same point, even when only the leader changes.
    boy->myState.roleInPair = girl->myState.roleInPair = Role::Alone;
    ChildStateSwitch(leader, std::make_shared<State_FreeMove>());
    ChildStateSwitch(other, std::make_shared<State_Wait>());
    // The leader must be the controlled child and already in free movement before it calls Pair,
    // with the other one waiting.
    CharacterControler::currentlyControlling(leader);
    leader->Pair(false, false);
}

void GA_Player_CantPair::PerformedAction() {
    // Toggling turns true into false and false into true and ignores setCantPair; otherwise the
    // authored value is written as it is.
    if (CharacterControler* c = ChildStateTargetOrControlled(target))
        c->myState.cantPair = switchToOtherState ? !c->myState.cantPair : setCantPair;
}

void GA_Player_CantUnpair::PerformedAction() {
    if (CharacterControler* c = ChildStateTargetOrControlled(target))
        c->myState.cantUnpair = switchToOtherState ? !c->myState.cantUnpair : setCantUnPair;
}

void GA_Player_Can_Change_Into::PerformedAction() {
    if (target) target->canChangeTo = enable;
}

void GA_Player_Change_Red::PerformedAction() {
    if (!target) return;
    // Flips the flag instead of setting it, so two uses cancel out. The skin is chosen from the
    // new value, and the flag changes even when no skin does.
    target->myState.isRed = !target->myState.isRed;
    if (changeSkin && target->animator) target->animator->SetSkin(target->myState.isRed ? "RED" : "B_W");
}

void GA_Player_Set_Body_Type::PerformedAction() {
    if (!target) return;
    if (auto* body = target->gameObject()->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(type);
}

void GA_ChangeBodyType::PerformedAction() {
    if (rigidBody) rigidBody->SetBodyType(type);
}

void GA_Player_Set_Movement_Type::PerformedAction() {
    if (!target) return;
    target->myState.isWalking = isWalking;
    // The walking flag above is set even for a child without a motor; only the multiplier needs
    // one.
    if (target->movement) target->movement->SetSpeedMultiplier(speedMultiplayerToSet);
}

void GA_SetCharacterFacing::PerformedAction() {
    if (controler) controler->myState.neverFaceOtherCharacter = neverFaceOtherCharacter;
}

void GA_StopHoldingHands::PerformedAction() {
    for (ArmFollower* arm : {armFollower1.get(), armFollower2.get()}) {
        if (!arm) continue;
        // The shared pointer is put back before following ends, so a custom pointer does not
        // linger for the next time the arm follows.
        arm->holdHandsPointer = HoldHandsPointer::instance;
        arm->Follow(false);
    }
}

void GA_SetCustomHoldHandsPointer::PerformedAction() {
    if (!armFollower) return;
    armFollower->holdHandsPointer = custom.get();
    // Called after the pointer is set, so the arm starts following with the new one in place.
    armFollower->FollowCustom(true);
}

void GA_StopChildrenIdleAnims::PerformedAction() {
    for (CharacterControler* c : {CharacterControler::boy.get(), CharacterControler::girl.get()})
        if (c) c->myState.dontDoIdleAnims = !doIdleAnims;
}

void GA_MarkSelectedCharacter::PerformedAction() {
    // Resolved before the marker is looked up, so an empty target is filled with the controlled
    // child even when there is no marker to move.
    CharacterControler* child = ChildStateTargetOrControlled(target);
    if (ActivePlayerIndicator* marker = ActivePlayerIndicator::activePlayerIndicator(); marker && child)
        marker->SelectPerson(child);
}

void GA_SetTeleport::PerformedAction() {
    if (targetTeleport) targetTeleport->teleporterOpen = teleporterOpen;
}

void GA_Player_Dance::PerformedAction() {
    ChildStateSwitch(target.get(), std::make_shared<State_Dance>());
}

// The state is built around the action that starts it, since its settings are held there.
State_DanceTutorial::State_DanceTutorial(GA_Player_Dance_Tutorial* gameAction) : gameAction(gameAction) {}

void GA_Player_Dance_Tutorial::PerformedAction() {
    ChildStateSwitch(target.get(), std::make_shared<State_DanceTutorial>(this));
}

void GA_Player_SlingMirror_Enable::PerformedAction() {
    CharacterControler* c = target.get();
    if (!c) return;
    // The mirror is looked for on the boy and the sling on the girl, each among the child's own
    // components and those below it. A target that is neither changes nothing.
    if (c == CharacterControler::boy.get()) {
        if (auto* mirror = c->GetComponentInChildren<Mirror>()) mirror->canUse = setTo;
    } else if (c == CharacterControler::girl.get()) {
        if (auto* sling = c->GetComponentInChildren<SlingShot>()) sling->canUse = setTo;
    }
}

void GA_LockUnlockMirrorAim::PerformedAction() {
    // Takes no target: the aim lock is kept on the boy alone.
    if (CharacterControler* boy = CharacterControler::boy.get()) boy->myState.cantExitMirror = lockMirror;
}

void GA_Change_Camera_Aim_Assist::PerformedAction() {
    if (target) target->doAimingAssist = setTo;
}

void GA_Resize_CheckTopple::PerformedAction() {
    // The caller's motor replaces the authored one. A caller without a motor leaves null, and
    // nothing is resized.
    if (useObjectThatTriggered) target = ChildStateMotorOf(objectUsing.get());
    if (!target) return;
    target->checkToppleLeft = checkToppleLeft;
    target->checkToppleRight = checkToppleRight;
}

void GA_Resize_RectSwipe::PerformedAction() {
    if (useObjectThatTriggered) target = ChildStateMotorOf(objectUsing.get());
    if (!target) return;
    target->rectSwipeLeft = rectSwipeLeft;
    target->rectSwipeRight = rectSwipeRight;
}

void GA_Set_Rod::PerformedAction() {
    CharacterControler* c = ChildOf(objectUsing.get());
    if (!c) return;
    c->myState.isWieldingFishingRod = true;
    // The rod comes from this action's own object, so the action has to sit on the same object as
    // the rod it gives.
    c->nearbyObjects.currentFishingRod = gameObject()->GetComponent<FishingRod>();
}

}  // namespace tavlin
