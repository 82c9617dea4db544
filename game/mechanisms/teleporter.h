#pragma once
// Teleporter: the full teleporter, a kind of Teleporter_Simplified.
#include "engine/object/ref.h"
#include "game/mechanisms/teleporter_simplified.h"

namespace tavlin {

class Pelvorn;

class Teleporter : public Teleporter_Simplified {
public:
    engine::Ref<Pelvorn> exitCamera;  // the follow camera of the exit side
};

}  // namespace tavlin
