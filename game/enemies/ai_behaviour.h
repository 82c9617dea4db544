#pragma once
// AI_Behaviour: an order for an enemy placed in the scene (what to do when its time-out
// ends, for one). The enemy logic gives it its steps.
#include "engine/object/game_object.h"

namespace tavlin {

class AI_Behaviour : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
};

}  // namespace tavlin
