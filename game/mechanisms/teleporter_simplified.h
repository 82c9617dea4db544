#pragma once
// Teleporter_Simplified: a teleporter as the prompts see it. An instant one takes the child at
// contact; otherwise the up or the down key (by `useUpArrow`) shows its prompt.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"

namespace tavlin {

class Teleporter_Simplified : public engine::Behaviour {
public:
    bool teleportInstantly = false;
    bool useUpArrow = false;
    engine::Vector3 visualButtonOffset;
};

}  // namespace tavlin
