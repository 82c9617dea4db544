#pragma once
// State_Teleport_Simplified: carries the child through a teleporter. Its steps are still the
// base ones.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class Teleporter_Simplified;

class State_Teleport_Simplified : public ChildState {
public:
    State_Teleport_Simplified() = default;
    explicit State_Teleport_Simplified(Teleporter_Simplified* teleporter);

    engine::Ref<Teleporter_Simplified> teleporter;
    engine::Ref<Teleporter_Simplified> enterTeleport;  // the passage the child went into
};

}  // namespace tavlin
