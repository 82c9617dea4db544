#pragma once
// The ledges of the traversal states, as far as the prompts read them: a DownLedge is climbed up
// to (or the partner is lifted to it), an UpLedge is climbed down from.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class UpLedge : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
};

class DownLedge : public engine::Behaviour {
public:
    bool currentlyHigh = false;        // the child stands below: a helped jump up
    bool canHelpJumpToLedge = false;   // the partner can lift the child to it
    engine::Ref<UpLedge> target;       // where the climb ends
    engine::Vector3 visualButtonOffset;
};

}  // namespace tavlin
