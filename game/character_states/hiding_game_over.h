#pragma once
// A child caught while stepping into, out of or sitting in a hiding place is brought out for
// the game over: the place opens and the child fades back in.
#include "game/character_states/child_state.h"

namespace tavlin {

class HidingPlace;

// True for the three hiding states; `place` (when given) gets the state's hiding place.
bool IsHidingState(const ChildState* state, HidingPlace** place = nullptr);

// The place's "open" on its animations (looped and forced for the caught child, else once
// through the transitions, and then on `anims` only), and the child's fade-in over the place's
// playerFadeTime; without a place the fade takes 0.5 seconds.
void BringOutOfHiding(CharacterControler& child, HidingPlace* place, bool caught);

inline constexpr float kHidingFadeInWithoutPlace = 0.5f;

}  // namespace tavlin
