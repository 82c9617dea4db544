#pragma once
// EscapableBlocker: a wall that children may walk through while it is on. A child entering its
// trigger then has its motor ignore the wall's collider; leaving the trigger clears the motor's
// ignore list.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"

namespace tavlin {

class EscapableBlocker : public engine::Behaviour {
public:
    bool on = false;
    engine::Ref<engine::Collider2D> blocker;  // the wall's own collider

    template <class V> void Fields(V& v) {
        v("on", on);
        v("blocker", blocker);
    }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

}  // namespace tavlin
