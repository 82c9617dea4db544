#pragma once
// MinigameHouse: the drone-route panel. So far the count an achievement reads: how often the
// player left the panel after changing a route.
#include "engine/object/game_object.h"

namespace tavlin {

class MinigameHouse : public engine::Behaviour {
public:
    int timesUsed = 0;
    template <class V> void Fields(V& v) { v("timesUsed", timesUsed); }
};

}  // namespace tavlin
