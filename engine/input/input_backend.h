#pragma once
// A source of device state: real devices, a replayed script, or a test.
#include "engine/input/input_frame.h"

namespace engine {

class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Called once per frame in the input phase. `frame` holds what this backend wrote last
    // time (fresh and released for the first call), so a backend may update it in place.
    // A press and release that both happen between two polls should still be reported as
    // held for one frame, or the press is lost.
    virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace engine
