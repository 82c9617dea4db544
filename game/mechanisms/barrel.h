#pragma once
// Barrel: marks what a crane magnet can catch (on the collider's object or a parent).
#include "engine/object/game_object.h"

namespace tavlin {

class Barrel : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
};

}  // namespace tavlin
