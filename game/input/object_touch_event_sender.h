#pragma once
// A level object that answers a tap: the tap presses its key code for one touch step and tells
// whoever listens which object it was.
#include "engine/core/event.h"
#include "engine/object/game_object.h"

namespace tavlin {

class ObjectTouchEventSender : public engine::Behaviour {
public:
    enum class TouchObject { Undefined = 0, RedBook = 1, OldMan = 2 };

    TouchObject touchObject = TouchObject::Undefined;
    int key = 0;

    // Shared by every sender.
    static inline engine::Event<TouchObject> ObjectTouchedEvent;

    void OnMouseUpHandler();

    template <class V> void Fields(V& v) {
        v("touchObject", touchObject);
        v("key", key);
    }
};

}  // namespace tavlin
