#pragma once
// PelvornTransitionsFX: the leading camera's screen transitions. So far only the exit timing
// the start camera sets; the transition itself shows nothing yet.
#include "engine/object/behaviour.h"

namespace tavlin {

class PelvornTransitionsFX : public engine::Behaviour {
public:
    float exitDuration = 1;  // seconds
    float exitDelay = 0;     // seconds

    template <class V> void Fields(V& v) {
        v("exitDuration", exitDuration);
        v("exitDelay", exitDelay);
    }
    void TransitionExit() {}
};

}  // namespace tavlin
