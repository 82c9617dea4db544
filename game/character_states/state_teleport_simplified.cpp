/*
 * Moves a child through a passage in step with a routine that the passage supplies. Begin turns
 * away a child that is busy or not admitted, and otherwise records the partner and the exit that
 * the later callbacks rely on. The routine is given callbacks to fade out, to reposition and fade
 * in, and to report its end. The last one sets actionsFinished, which ExecuteState polls before
 * leaving through a short wait into free movement. Begin and the placing helpers also serve the
 * camera passage derived from this class.
 */
#include "game/character_states/state_teleport_simplified.h"

#include <vector>

#include "engine/core/log.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/hiding_steps.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/animations.h"
#include "game/characters/arm_follower.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/characters/vertical_movement.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

using Role = CharacterState::Role;

void PassageFire(GameplayAction* action, CharacterControler& o) {
    if (action) action->Action(o.gameObject());
}

// The child at `point`, its feet (the ground probe) on it.
void PassagePlace(CharacterControler& c, engine::Vector3 point) {
    // The probe offset is taken off so that the probe, not the pivot, lands on the point: with an
    // offset of -1 the pivot ends 1 above it.
    if (auto* ground = c.GetComponent<VerticalMovement>()) point.y -= ground->groundCheckOffset.y;
    c.transform()->SetPosition(point);
}

void PassageFade(CharacterControler& c, float seconds, float from, float to) {
    c.StartRoutine(State_PlaceEnter::Fade(0, c.skeletonRenderer, seconds, from, to, HidingSpritesOf(c)));
}

}  // namespace

// The routine runs on the child and may outlast this state. The weak pointer expires together with
// alive_, so the raw `this` is used only while the state exists, and holding the callback does not
// keep the state alive.
Teleporter_Simplified::Callback State_Teleport_Simplified::Guarded(void (State_Teleport_Simplified::*fn)()) {
    std::weak_ptr<int> alive = alive_;
    return [this, alive, fn] {
        if (alive.lock()) (this->*fn)();
    };
}

bool State_Teleport_Simplified::Admit(CharacterControler& o, bool cameraPassage, ChildStatePtr& refused) {
    Teleporter_Simplified* t = enterTeleport.get();
    if (!t || !t->other) {
        // Without its exit the passage leads nowhere.
        engine::Log::Error("Passage " + (t ? t->gameObject()->name() : std::string("(none)")) + " of " +
                           o.gameObject()->name() + " has no other end: the child stays");
        refused = std::make_shared<State_FreeMove>();
        return false;
    }
    const bool inPair = o.myState.inPair();
    const CharacterControler* forbidden = t->forbiddenCharacter.get();
    // A pair is refused whichever child enters, since the forbidden one would come along.
    if (forbidden && (forbidden->myType == o.myType || inPair)) {
        GameplayAction* action = t->actionOnEnterForbiddenCharacter.get();
        PassageFire(action, o);
        // With an action fired there is no next state: the child stays in this one, and as
        // actionsFinished is still false ExecuteState will not move it on.
        if (!action) refused = std::make_shared<State_FreeMove>();
        return false;
    }
    if (!t->canEnterAlone && !inPair) {
        GameplayAction* action = t->actionOnWrongEnterAlone.get();
        PassageFire(action, o);
        // Unlike the forbidden case, a camera passage sends the child back to free movement even
        // when an action was fired.
        if (!action || cameraPassage) refused = std::make_shared<State_FreeMove>();
        return false;
    }
    return true;
}

bool State_Teleport_Simplified::Begin(CharacterControler& o, bool cameraPassage, ChildStatePtr& next) {
    // Tested before anything is changed, so a busy child goes back without immunity or a recorded
    // owner.
    if (o.busy()) {
        next = std::make_shared<State_FreeMove>();
        return false;
    }
    CharacterControler::EndIdleSwitching();
    owner = &o;
    // Set before admission, so a refused child has it too until ExitState clears it.
    o.arrestImmune = true;
    actionsFinished = false;
    if (!Admit(o, cameraPassage, next)) return false;
    if (o.movement) o.movement->Zero_Speed();
    otherCharacter = o.getOtherCharacter();
    // Admit has already made sure that both the entrance and its other end exist.
    exitTeleport = enterTeleport->other;
    return true;
}

ChildStatePtr State_Teleport_Simplified::EnterState(CharacterControler& o) {
    ChildStatePtr next;
    if (!Begin(o, false, next)) return next;
    o.StartRoutine(Teleporter_Simplified::Wait(enterTeleport, o.gameObject(), Guarded(&State_Teleport_Simplified::OnBeforeTransitionEnter),
                                               Guarded(&State_Teleport_Simplified::RepositionAndAnimationAfterEnter),
                                               Guarded(&State_Teleport_Simplified::OnActionsFinished)));
    return nullptr;
}

void State_Teleport_Simplified::OnBeforeTransitionEnter() {
    CharacterControler* o = owner.get();
    Teleporter_Simplified* t = enterTeleport.get();
    if (!o || !t) return;
    // Kept for PlayArrival, which runs after the move.
    pairType = State_FreeMove::CheckPairTag();
    PassageFade(*o, t->zoomEnterDuration, 1, 0);
    // Only a leader takes its partner along; a follower or lone child fades by itself. The fade-in
    // and PlaceChildren use the same test, so the partner is never faded without being moved.
    if (CharacterControler* other = otherCharacter.get(); other && o->myState.roleInPair == Role::Lead)
        PassageFade(*other, t->zoomEnterDuration, 1, 0);
}

void State_Teleport_Simplified::RepositionAndAnimationAfterEnter() {
    CharacterControler* o = owner.get();
    Teleporter_Simplified* t = enterTeleport.get();
    if (!o || !t) return;
    // Moved while faded out, before the fade back in starts.
    PlaceChildren(*o);
    PassageFade(*o, t->zoomExitDuration, 0, 1);
    if (CharacterControler* other = otherCharacter.get(); other && o->myState.roleInPair == Role::Lead)
        PassageFade(*other, t->zoomExitDuration, 0, 1);
    PlayArrival(*o);
}

void State_Teleport_Simplified::PlaceChildren(CharacterControler& o) {
    Teleporter_Simplified* exit = exitTeleport.get();
    if (!exit) return;
    const engine::Vector3 at = exit->transform()->position();
    CharacterControler* other = otherCharacter.get();
    if (o.myState.roleInPair == Role::Lead && other) {
        PassagePlace(o, at + exit->exit_lead_offset);
        PassagePlace(*other, at + exit->exit_follow_offset);
        // Both children must stand at their new places first, or the arms would settle towards an
        // old position.
        ExecuteSnapTransitionOnArmFollowers(o, other);
    } else {
        PassagePlace(o, at + exit->exit_offset);
    }
}

void State_Teleport_Simplified::PlayArrival(CharacterControler& o) const {
    if (Animations* a = o.animator.get()) a->SetAnimation(FindTagged(o, {pairType, "Idle", "Main"}), false);
}

void State_Teleport_Simplified::ExecuteSnapTransitionOnArmFollowers(CharacterControler& a, CharacterControler* b) {
    // The pointer is brought up to date before the arms snap; arms that follow nothing are left
    // alone.
    if (HoldHandsPointer* pointer = HoldHandsPointer::instance.get()) pointer->Update();
    std::vector<ArmFollower*> arms;
    for (CharacterControler* c : {&a, b}) {
        if (!c) continue;
        arms.clear();
        c->gameObject()->GetComponentsInChildren(arms, true);
        for (ArmFollower* arm : arms)
            if (arm->follow()) arm->ExecuteSnapUpdate();
    }
}

void State_Teleport_Simplified::OnActionsFinished() {
    CharacterControler* o = owner.get();
    if (Teleporter_Simplified* exit = exitTeleport.get(); exit && o) exit->FireExitAction(o->gameObject());
    // Set even when the exit or the child is gone, because ExecuteState waits for it. The exit's
    // action fires first.
    actionsFinished = true;
}

// Static and given its references by value, because ExecuteState starts it and gives up this state
// in the same step. Both are tested again after the frame's wait, as either may be gone by then.
engine::Routine State_Teleport_Simplified::OnExit(engine::Ref<CharacterControler> owner,
                                                  engine::Ref<Teleporter_Simplified> exit) {
    co_await engine::WaitForNextFrame{};
    if (exit && owner) exit->FireFadeOutAction(owner->gameObject());
}

ChildStatePtr State_Teleport_Simplified::ExecuteState(CharacterControler& o) {
    if (!actionsFinished) return nullptr;
    o.StartRoutine(OnExit(&o, exitTeleport));
    return std::make_shared<State_WaitAndExecute>(0.25f, std::make_shared<State_FreeMove>());
}

ChildStatePtr State_Teleport_Simplified::ExitState(CharacterControler& o) {
    o.arrestImmune = false;
    return nullptr;
}

}  // namespace tavlin
