#pragma once
// The ledges of the traversal states, as far as the prompts read them: a DownLedge is climbed up
// to (or the partner is lifted to it), an UpLedge is climbed down from.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class UpLedge : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;

    // The climb down from here for the child; none until the ledge states exist.
    virtual ChildStatePtr ResolveUpLedge(CharacterControler* owner) {
        (void)owner;
        return nullptr;
    }
};

class DownLedge : public engine::Behaviour {
public:
    bool currentlyHigh = false;        // the child stands below: a helped jump up
    bool canHelpJumpToLedge = false;   // the partner can lift the child to it
    engine::Ref<UpLedge> target;       // where the climb ends
    engine::Vector3 visualButtonOffset;

    // The climb up to here (or the lift of the partner); none until the ledge states exist.
    virtual ChildStatePtr ResolveDownLedge(CharacterControler* owner, bool wasSpecialButtonUsed) {
        (void)owner;
        (void)wasSpecialButtonUsed;
        return nullptr;
    }
};

}  // namespace tavlin
