#pragma once
// Platform: a moving platform. While it moves, ground followers do not take their height from it.
#include "engine/object/behaviour.h"

namespace tavlin {

class Platform : public engine::Behaviour {
public:
    bool moving = false;  // set while the platform moves

    template <class V> void Fields(V& v) { v("moving", moving); }
};

}  // namespace tavlin
