// The change place's states: stepping in, waiting for the partner, stepping out.
#include "engine/animation/animation.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/hiding_steps.h"
#include "game/character_states/state_change_wait.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_out_of_change_wait.h"
#include "game/character_states/state_go_to_change_wait.h"
#include "game/character_states/state_place_enter.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

namespace {

void ChangeWaitStop(CharacterControler& o) {
    if (CharacterMotor* motor = o.movement.get()) motor->Zero_Speed();
}

// The length of the skeleton's animation of that name; 0 when unknown.
float ChangeWaitAnimationLength(const CharacterControler& o, const AnimRecord& record) {
    engine::SkeletonAnimation* s = o.skeletonRenderer.get();
    // The record, the renderer and its skeleton may each be missing; all three are needed for the
    // lookup below, and a length of 0 stands for any of them.
    if (!record || !s || !s->skeleton()) return 0;
    const engine::Animation* a = s->skeleton()->data().FindAnimation(record->animationName);
    return a ? a->duration : 0;
}

}  // namespace

ChildStatePtr State_GoToChangeWait::EnterState(CharacterControler& o) {
    o.myState.isHiding = true;
    ChangeWaitStop(o);
    if (Animations* a = o.animator.get()) a->SetAnimation(FindTagged(o, {"Idle", "Alone", "Main"}), false);
    return nullptr;
}

// This step lasts only until its first execution, which passes the same place on to the waiting
// state.
ChildStatePtr State_GoToChangeWait::ExecuteState(CharacterControler&) {
    return std::make_shared<State_ChangeWait>(place.get());
}

ChildStatePtr State_GoToChangeWait::ExitState(CharacterControler&) { return nullptr; }

// The child that arrives second starts the disguise: it finds its partner already waiting at the
// same place. The first to arrive finds no such partner and hands control over instead, so the
// player can bring the other child.
ChildStatePtr State_ChangeWait::EnterState(CharacterControler& o) {
    CharacterControler* other = o.getOtherCharacter();
    ChildState* theirs = other ? other->currentState().get() : nullptr;
    auto* waiting = dynamic_cast<State_ChangeWait*>(theirs);
    if (waiting && waiting->place.get() == place.get()) {
        // A partner still in State_GoToChangeWait is left alone by both branches; its own entry
        // into the wait will find this child there. A partner waiting at a different place does
        // take the second branch and is sent back to free movement.
        if (ChangePlace* p = place.get()) p->StartDisguise();
    } else if (other && !dynamic_cast<State_GoToChangeWait*>(theirs)) {
        // This state locks the ordinary switch, so control is handed over directly.
        if (other->stateMachine) other->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
        CharacterControler::ManualSwitch(&o, other, true);
    }
    return nullptr;
}

// No next state is ever returned from here, so the wait ends only by a switch made from outside.
ChildStatePtr State_ChangeWait::ExecuteState(CharacterControler&) {
    e = GameInputEvent::current();
    return nullptr;
}

ChildStatePtr State_ChangeWait::ExitState(CharacterControler&) { return nullptr; }

ChildStatePtr State_GoOutOfChangeWait::EnterState(CharacterControler& o) {
    // The child counts as hiding for the whole way out; ExitState clears the flag.
    o.myState.isHiding = true;
    ChangeWaitStop(o);
    const AnimRecord out = FindTagged(o, {"Hide", "Out"});
    // The callback captures `this` and may outlive the state, so it first checks that the state's
    // token still exists.
    std::weak_ptr<int> alive = alive_;
    PlayHidingTags(o.animator.get(), {"Hide", "Out"}, o.gameObject()->name(), [this, alive] {
        if (alive.lock()) OnAnimationEnd();
    });
    // Half the animation's length serves both as the fade's first argument and as its duration:
    // 1.2 seconds gives 0.6 for each. An unknown animation gives 0 for both.
    const float half = ChangeWaitAnimationLength(o, out) / 2;
    fade = o.StartRoutine(State_PlaceEnter::Fade(half, o.skeletonRenderer, half, 0, 1, HidingSpritesOf(o)));
    return nullptr;
}

ChildStatePtr State_GoOutOfChangeWait::ExecuteState(CharacterControler& o) {
    if (!animationEnded) return nullptr;
    // The animation's end decides, not the fade's. The fade is stopped first so that it can't
    // write the alpha again, then the skeleton is made fully opaque in case the fade was cut
    // short.
    o.StopRoutine(fade);
    if (engine::SkeletonAnimation* s = o.skeletonRenderer.get(); s && s->skeleton()) s->skeleton()->a = 1;
    return std::make_shared<State_FreeMove>();
}

ChildStatePtr State_GoOutOfChangeWait::ExitState(CharacterControler& o) {
    // Out in the open again: the enemies see the child.
    o.myState.isHiding = false;
    return nullptr;
}

}  // namespace tavlin
