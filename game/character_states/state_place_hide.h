#pragma once
// State_PlaceHide: hidden alone in a hiding place. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/enemies/hiding_place.h"

namespace tavlin {

class State_PlaceHide : public ChildState {
public:
    engine::Ref<HidingPlace> hidingPlace;  // where the child hides
};

}  // namespace tavlin
