/*
 * Tells whether a state is one of the hiding ones and reverses the hiding for a game over. A
 * caller can take the place from IsHidingState and pass it to BringOutOfHiding, which accepts
 * null.
 */
#include "game/character_states/hiding_game_over.h"

#include "game/character_states/hiding_steps.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_place_hide.h"
#include "game/characters/character_controler.h"

namespace tavlin {

bool IsHidingState(const ChildState* state, HidingPlace** place) {
    HidingPlace* found = nullptr;
    bool hiding = true;
    if (auto* enter = dynamic_cast<const State_PlaceEnter*>(state)) found = enter->hidingPlace.get();
    else if (auto* hide = dynamic_cast<const State_PlaceHide*>(state)) found = hide->hidingPlace.get();
    else if (auto* pair = dynamic_cast<const State_Pair_Hidden*>(state)) found = pair->currentHidingPlace.get();
    else hiding = false;
    // The output is written in both cases, null for a state that is not hiding. A hiding state can
    // also give null, so judge by the result and not by the place.
    if (place) *place = found;
    return hiding;
}

void BringOutOfHiding(CharacterControler& child, HidingPlace* place, bool caught) {
    float fadeTime = kHidingFadeInWithoutPlace;
    if (place) {
        PlayHidingTag(place->anims.get(), "open", caught, caught, !caught);
        if (caught) PlayHidingTag(place->secondPersonAnims.get(), "open", true, true, false);
        fadeTime = place->playerFadeTime;
    }
    // The fade runs as the child's own routine, so stopping the child's routines cuts it short.
    child.StartRoutine(State_PlaceEnter::Fade(0, child.skeletonRenderer, fadeTime, 0, 1, HidingSpritesOf(child)));
}

}  // namespace tavlin
