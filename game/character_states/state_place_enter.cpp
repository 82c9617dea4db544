/*
 * Joins two animations, the child's and the place's, into one transition. Entry starts both and
 * gives each a guarded callback that raises one flag; ticks hold the child at zero speed until
 * both flags are up, then choose the next state by direction. lastParent links the two directions:
 * it is noted on stepping in, carried through State_PlaceHide and used as the parent again after
 * stepping out.
 */
#include "game/character_states/state_place_enter.h"

#include "engine/core/log.h"
#include "game/camera/scenery/shadow_cast.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_place_hide.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/minigames/light_generator.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

bool PlaceEnterLeads(const CharacterControler& c) { return c.myState.roleInPair == CharacterState::Role::Lead; }

}  // namespace

std::function<void()> State_PlaceEnter::Guarded(void (State_PlaceEnter::*fn)(CharacterControler&),
                                                 CharacterControler& owner) {
    // The weak pointer expires when ExitState resets alive_ or the state is destroyed. It is
    // tested before this is touched, because routines and animations can outlast the state.
    std::weak_ptr<int> alive = alive_;
    engine::Ref<CharacterControler> who = &owner;
    return [this, alive, who, fn] {
        if (alive.lock() && who) (this->*fn)(*who);
    };
}

void State_PlaceEnter::PlaceAnimEndStateEvent(CharacterControler&) { hideoutAnimEnded = true; }
void State_PlaceEnter::CharacterAnimEndStateEvent(CharacterControler&) { playerAnimEnded = true; }

ChildStatePtr State_PlaceEnter::EnterState(CharacterControler& owner) {
    HidingPlace* place = hidingPlace.get();
    if (!place) {
        engine::Log::Error("A child stepped into no hiding place: " + owner.gameObject()->name() + " moves on freely");
        // Raising both flags lets the next tick pass its wait and, with no place, return free
        // movement.
        hideoutAnimEnded = playerAnimEnded = true;
        return nullptr;
    }
    CharacterControler::EndIdleSwitching();
    owner.myState.isHiding = true;
    lightGenerator = BoysLightGenerator(owner);
    anim = place->anims;
    anim2 = place->secondPersonAnims;
    if (enter) StepIn(owner, *place);
    else StepOut(owner, *place);
    return nullptr;
}

void State_PlaceEnter::StepIn(CharacterControler& owner, HidingPlace& place) {
    // Noted before the reparenting; afterwards parent() would give the place itself.
    lastParent = owner.transform()->parent();
    owner.transform()->SetParent(place.transform());
    // A leader hiding alone leaves the pair first: letting go afterwards would cut the step-in
    // clip short, and its end is what lets the child hide.
    if (!place.canAccomodateTwo && PlaceEnterLeads(owner)) owner.Pair(true, false);
    const std::string who = owner.gameObject()->name();
    PlayHidingTags(owner.animator.get(), {"Hide", "In"}, who, Guarded(&State_PlaceEnter::CharacterAnimEndStateEvent, owner));
    if (LightGenerator* light = lightGenerator.get()) light->GoIntoHiding(0.1f);
    CharacterControler* other = owner.getOtherCharacter();
    // The swap to the second set must come before door copies anim below, so that the door plays
    // from it. ExitState then closes that same set, as anim itself has changed.
    if (PlaceEnterLeads(owner) && place.canAccomodateTwo) {
        anim = anim2;
        if (other && other->stateMachine) other->stateMachine->SwitchState(std::make_shared<State_Pair_Hidden>());
    }
    // The fade from 1 to 0 waits as long as the door does, so both begin together.
    owner.StartRoutine(Fade(place.doorDelayOnEnter, owner.skeletonRenderer, place.playerFadeTime, 1, 0, HidingSpritesOf(owner)));
    engine::Ref<Animations> door = anim;
    auto doorEnded = Guarded(&State_PlaceEnter::PlaceAnimEndStateEvent, owner);
    const std::string doorName = place.gameObject()->name();
    // The lambda copies what it needs instead of capturing this, since the state may be left
    // during the delay.
    auto playDoor = [door, doorEnded, doorName] {
        PlayHidingTags(door.get(), {"Hide", "Enter"}, doorName, doorEnded);
    };
    // The door's wait runs on the place's animations; a place without them opens no door.
    if (Animations* a = door.get()) a->StartRoutine(FireWithDelay(place.doorDelayOnEnter, playDoor));
    else playDoor();
    ShowHidingShadow(owner, false);
}

void State_PlaceEnter::StepOut(CharacterControler& owner, HidingPlace& place) {
    engine::Ref<CharacterControler> self = &owner;
    engine::Ref<LightGenerator> light = lightGenerator;
    auto childEnded = Guarded(&State_PlaceEnter::CharacterAnimEndStateEvent, owner);
    const float fadeTime = place.playerFadeTime;
    // The child waits for playerDelayOnExit while the door below starts at once. The wait is
    // already over when the inner Fade begins, hence its delay of 0.
    owner.StartRoutine(FireWithDelay(place.playerDelayOnExit, [self, light, childEnded, fadeTime] {
        if (!self) return;
        self->StartRoutine(Fade(0, self->skeletonRenderer, fadeTime, 0, 1, HidingSpritesOf(*self)));
        PlayHidingTags(self->animator.get(), {"Hide", "Out"}, self->gameObject()->name(), childEnded, false, true);
        if (LightGenerator* l = light.get()) l->GoOutOfHiding(0.1f);
    }));
    Animations* door = anim.get();
    if (place.canAccomodateTwo && anim2 && PlaceEnterLeads(owner)) door = anim2.get();
    PlayHidingTags(door, {"Hide", "Exit"}, place.gameObject()->name(), Guarded(&State_PlaceEnter::PlaceAnimEndStateEvent, owner));
    // The leader brings the other child along whatever the place's capacity.
    if (PlaceEnterLeads(owner)) {
        CharacterControler* other = owner.getOtherCharacter();
        if (other && other->stateMachine) other->stateMachine->SwitchState(std::make_shared<State_MoveAfter>());
    }
    ShowHidingShadow(owner, true);
}

ChildStatePtr State_PlaceEnter::ExecuteState(CharacterControler& owner) {
    if (CharacterMotor* m = owner.movement.get()) m->Zero_Speed();
    if (!hideoutAnimEnded || !playerAnimEnded) return nullptr;
    // The place may have gone while the animations ran, so it is tested before a hidden state is
    // built on it.
    if (!hidingPlace) return std::make_shared<State_FreeMove>();
    if (enter) return std::make_shared<State_PlaceHide>(hidingPlace.get(), lastParent.get());
    return std::make_shared<State_FreeMove>();
}

ChildStatePtr State_PlaceEnter::ExitState(CharacterControler& owner) {
    // Cutting the token first silences callbacks still pending, even if something keeps the state
    // object itself alive.
    alive_.reset();
    HidingPlace* place = hidingPlace.get();
    if (!place) return nullptr;
    // Going in, the child stays parented to the place with isHiding set, as State_PlaceHide
    // expects; the parent, the flag and the exit action are settled on the way out.
    if (enter) {
        PlayHidingTag(anim.get(), "close", true);
        return nullptr;
    }
    owner.transform()->SetParent(lastParent.get());
    PlayHidingTag(anim.get(), "open", false);
    owner.myState.isHiding = false;
    if (GameplayAction* a = place->onExit.get()) a->Action(owner.gameObject());
    return nullptr;
}

}  // namespace tavlin
