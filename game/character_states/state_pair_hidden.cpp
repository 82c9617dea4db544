/*
 * Hides the follower in the place its leader already uses and brings it out once the leader walks
 * freely. EnterState takes the place from the leader, parents the child to it, and starts the
 * animation and a delayed fade. ExecuteState polls the leader's state, and ExitState reverses the
 * steps with a fade back in. Some of this work runs later in callbacks and routines, which can
 * outlast the state and therefore check what they hold before acting.
 */
#include "game/character_states/state_pair_hidden.h"

#include "engine/core/log.h"
#include "game/camera/camera_switching.h"
#include "game/character_states/hiding_steps.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_place_hide.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

ChildStatePtr State_Pair_Hidden::EnterState(CharacterControler& o) {
    other = o.getOtherCharacter();
    CharacterControler* leader = other.get();
    HidingPlace* place = leader ? leader->nearbyObjects.currentHidingPlace.get() : nullptr;
    if (!place) {
        // Nothing to hide in: the child stays visible and waits for the leader to walk on.
        engine::Log::Error("State_Pair_Hidden of " + o.gameObject()->name() + " has no hiding place to share: it stays out");
        return nullptr;
    }
    o.myState.isHiding = true;
    o.nearbyObjects.currentHidingPlace = place;
    currentHidingPlace = place;
    lastParent = o.transform()->parent();
    o.transform()->SetParent(place->transform());
    std::function<void()> joined;
    if (isJoiningBoyAfter) {
        // The callback holds a raw this pointer, so it first tests a token that ExitState
        // releases. If the child leaves before the animation ends, control is not handed over.
        std::weak_ptr<int> alive = alive_;
        engine::Ref<CharacterControler> self = &o;
        joined = [this, alive, self] {
            if (alive.lock() && self) JoinBoy(*self);
        };
    }
    PlayHidingTags(o.animator.get(), {"Hide", "In"}, o.gameObject()->name(), std::move(joined));
    // The fade from 1 to 0 waits for both delays: 0.5 and 0.25 would start it after 0.75 seconds.
    o.StartRoutine(HidingFade(place->girlDelay + place->doorDelayOnEnter, o.skeletonRenderer, place->playerFadeTime, 1, 0,
                              HidingSpritesOf(o)));
    ShowHidingShadow(o, false);
    return nullptr;
}

// Swaps control and pair roles on both children together, so that exactly one of the two is
// controlled and leads. Does nothing unless the other child is the boy.
void State_Pair_Hidden::JoinBoy(CharacterControler& o) {
    CharacterControler* boy = other.get();
    if (!boy || !boy->isBoy()) return;
    CharacterControler::currentlyControlling(boy);
    boy->myState.isControlled = true;
    o.myState.isControlled = false;
    boy->myState.roleInPair = CharacterState::Role::Lead;
    o.myState.roleInPair = CharacterState::Role::Follow;
    CameraSwitching::SwitchCameraToCharacter(boy);
    HidingPlace* place = currentHidingPlace.get();
    // The place's own animations change only while the boy is still hiding there; he may have left
    // in the meantime.
    if (place && dynamic_cast<State_PlaceHide*>(boy->currentState().get())) {
        PlayHidingTags(place->anims.get(), {"Hide", "Exit"}, place->gameObject()->name(), {});
        PlayHidingTags(place->secondPersonAnims.get(), {"Hide", "Enter"}, place->gameObject()->name(), {});
    }
}

ChildStatePtr State_Pair_Hidden::ExecuteState(CharacterControler& o) {
    if (CharacterMotor* m = o.movement.get()) m->Zero_Speed();
    CharacterControler* leader = other.get();
    // This also covers an entry that found no place: the child simply waits here for the leader to
    // walk.
    if (leader && dynamic_cast<State_FreeMove*>(leader->currentState().get())) return std::make_shared<State_MoveAfter>();
    return nullptr;
}

ChildStatePtr State_Pair_Hidden::ExitState(CharacterControler& o) {
    // Comes before the early return so that a pending join is cancelled on every exit.
    alive_.reset();
    HidingPlace* place = currentHidingPlace.get();
    if (!place) return nullptr;
    CharacterControler* leader = other.get();
    CharacterMotor* mine = o.movement.get();
    CharacterMotor* theirs = leader ? leader->movement.get() : nullptr;
    // Takes over the leader's pace, so the follower starts out sneaking or running like the
    // leader.
    if (mine && theirs) mine->sneaking = theirs->sneaking, mine->running = theirs->running;
    o.myState.isHiding = false;
    o.transform()->SetParent(lastParent.get());
    engine::Ref<CharacterControler> self = &o;
    const float fadeTime = place->playerFadeTime;
    // Runs after this state has been left, so it captures the child and a copy of the fade time
    // instead of this.
    o.StartRoutine(HidingFireWithDelay(place->playerDelayOnExit + place->girlDelay, [self, fadeTime] {
        if (!self) return;
        self->StartRoutine(HidingFade(0, self->skeletonRenderer, fadeTime, 0, 1, HidingSpritesOf(*self)));
        PlayHidingTags(self->animator.get(), {"Hide", "Out"}, self->gameObject()->name(), {});
    }));
    ShowHidingShadow(o, true);
    return nullptr;
}

}  // namespace tavlin
