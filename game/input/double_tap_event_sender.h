#pragma once
// A level object that answers two taps within a second: the second presses its key code for
// one touch step.
#include "engine/object/game_object.h"
#include "game/input/double_tap_window.h"

namespace tavlin {

class DoubleTapEventSender : public engine::Behaviour {
public:
    int key = 0;

    void OnMouseUpHandler();

    template <class V> void Fields(V& v) { v("key", key); }

private:
    DoubleTapWindow window_;
};

}  // namespace tavlin
