#pragma once
// An on-screen key button: while a finger presses it, it holds its key code down as a virtual key.
#include "engine/object/ref.h"
#include "engine/ui/event_trigger.h"

namespace tavlin {

struct InputKeyButton {
    engine::Ref<engine::EventTrigger> button;
    int keyCode = 0;

    template <class V> void Fields(V& v) {
        v("button", button);
        v("keyCode", keyCode);
    }
};

}  // namespace tavlin
