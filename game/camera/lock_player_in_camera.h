#pragma once
// LockPlayerInCamera: keeps both children inside a follow camera's view, `screenOffset` world
// units in from either edge; enabling it switches the lock on. A child beyond a bound is asked
// every frame to run back in; its state machine drops the request while its state is locked.
// It runs whether or not gameplay is ready.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace tavlin {

class CharacterControler;
class Pelvorn;

class LockPlayerInCamera : public engine::Behaviour {
public:
    engine::Ref<Pelvorn> cam;  // none: the leading camera when the lock first runs
    float screenOffset = 2;

    template <class V> void Fields(V& v) {
        v("cam", cam);
        v("screenOffset", screenOffset);
    }

    // The world x of the left and right bounds of `camera`'s view.
    static float LeftBound(const Pelvorn& camera, float screenOffset);
    static float RightBound(const Pelvorn& camera, float screenOffset);

    void Start() override;
    void Update() override;

private:
    void Keep(CharacterControler* child, Pelvorn& camera, float left, float right);
};

}  // namespace tavlin
