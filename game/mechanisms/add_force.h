#pragma once
// addForce: a thrown or falling prop. Still until fired; then it flies off with its velocity and
// spins steadily.
#include "engine/object/behaviour.h"

namespace tavlin {

class addForce : public engine::Behaviour {
public:
    float x = 0, y = 0;      // velocity given when fired
    float rotation = 10;     // degrees per second of spin
    float rotate = 0;        // run time: the present spin angle, degrees
    bool fired = false;

    template <class V> void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("rotation", rotation);
    }

    void Start() override;
    void Update() override;
    void Fire();
};

}  // namespace tavlin
