#pragma once
// State_OnPlatform: riding the lever lift. Registered by name so that tables and saved records
// know it; only the lift it rides is kept so far, its steps are still the base ones.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/mechanisms/get_on_platform.h"

namespace tavlin {

class State_OnPlatform : public ChildState {
public:
    State_OnPlatform() = default;
    explicit State_OnPlatform(GetOnPlatform* ga) : ga(ga) {}

    engine::Ref<GetOnPlatform> ga;  // the lift
};

}  // namespace tavlin
