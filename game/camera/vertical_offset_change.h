#pragma once
// VerticalOffsetChange: a zone that lowers (or raises) a child's ground-check offset by
// `changeAmount` while the child is inside, smoothly at `changeSpeed`, and brings it back when
// the child leaves. A second entry of a child already inside changes nothing.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class VerticalMovement;

class VerticalOffsetChange : public engine::Behaviour {
public:
    float changeAmount = -1;
    float changeSpeed = 2;  // interpolation factor per second
    std::vector<engine::Ref<engine::GameObject>> inside;

    template <class V> void Fields(V& v) {
        v("changeAmount", changeAmount);
        v("changeSpeed", changeSpeed);
    }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnDisable() override;

private:
    static VerticalMovement* GroundFollowerOf(engine::GameObject& child);
};

}  // namespace tavlin
