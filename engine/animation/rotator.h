#pragma once
// Rotator: turns its object about a fixed axis of its own (local space) at a fixed speed, in
// degrees per second of scaled time, every frame while it is enabled. A zero axis or a speed
// that is not a finite number turns nothing.
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"

namespace engine {

class Rotator : public Behaviour {
public:
    Vector3 axis{0, 0, 1};
    float speed = 0;  // degrees per second; negative turns the other way

    template <class V> void Fields(V& v) {
        v("axis", axis);
        v("speed", speed);
    }

    void Update() override;
};

}  // namespace engine
