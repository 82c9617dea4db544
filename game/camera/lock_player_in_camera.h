#pragma once
// LockPlayerInCamera: keeps both children inside a follow camera's view, `screenOffset` world
// units in from either edge; enabling it switches the lock on.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace tavlin {

class Pelvorn;

class LockPlayerInCamera : public engine::Behaviour {
public:
    engine::Ref<Pelvorn> cam;  // none: the leading camera
    float screenOffset = 2;

    template <class V> void Fields(V& v) {
        v("cam", cam);
        v("screenOffset", screenOffset);
    }
};

}  // namespace tavlin
