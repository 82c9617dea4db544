#pragma once
// TripCamera: a child's camera rig; so far only whether it helps the player aim.
#include "engine/object/behaviour.h"

namespace tavlin {

class TripCamera : public engine::Behaviour {
public:
    bool doAimingAssist = true;

    template <class V> void Fields(V& v) { v("doAimingAssist", doAimingAssist); }
};

}  // namespace tavlin
