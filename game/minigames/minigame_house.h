#pragma once
// MinigameHouse: the drone-route panel. So far the count an achievement reads (how often the
// player left the panel after changing a route) and the extra connections an upgrade switches
// on: the `active` flags and the `up` and `down` touch areas.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class MinigameHouse : public engine::Behaviour {
public:
    int timesUsed = 0;
    std::vector<bool> active;
    engine::Ref<engine::GameObject> up;
    engine::Ref<engine::GameObject> down;
    template <class V> void Fields(V& v) {
        v("timesUsed", timesUsed);
        v("active", active);
        v("up", up);
        v("down", down);
    }
};

}  // namespace tavlin
