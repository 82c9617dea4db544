#pragma once
// Swing: a pendulum. While it has an amplitude it swings between plus and minus that angle at
// its speed, and the first time its angle falls below `gaAtRotation` it fires its action once.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Swing : public engine::Behaviour {
public:
    float maxRotation = 0;      // amplitude in degrees; 0 or less: it stands still
    float currentRotation = 0;  // degrees
    float rotationSpeed = 0;    // degrees per second
    bool up = true;             // swinging towards +maxRotation
    bool used = false;          // the action has fired
    engine::Ref<GameplayAction> ga;
    float gaAtRotation = 0;

    template <class V> void Fields(V& v) {
        v("maxRotation", maxRotation);
        v("currentRotation", currentRotation);
        v("rotationSpeed", rotationSpeed);
        v("up", up);
        v("ga", ga);
        v("gaAtRotation", gaAtRotation);
    }

    void Update() override;
};

}  // namespace tavlin
