#pragma once
// ControlTakeover: what a stick-steered mechanism keeps while it holds the controls: the child
// steered when it began, the states both children were in (handed back as the same objects)
// and their switching flags.
#include "game/character_states/child_state.h"

namespace tavlin {

class CharacterControler;

struct ControlTakeover {
    CharacterControler* myChar = nullptr;
    ChildStatePtr myState, otherState;
    bool oldCanChangeTo = true;   // the other child's
    bool oldCanChangeTo2 = true;  // myChar's own

    // Both children wait and switching is barred. The see-saw's plain wait turns to face the
    // partner, and a following partner keeps following there.
    void Take(bool seeSaw);
    // Both children back in their states, myChar steered again.
    void GiveBack();
    // A button held down by the special action key is let go with the controls.
    void ReleaseButtons();
    // The see-saw's give-back: the flags as they were, the states back, nothing else.
    void GiveBackSeeSaw();
};

}  // namespace tavlin
