#pragma once
// State_PlaceEnter: entering (or leaving) a hiding place. Registered by name so that tables and
// saved records know it; its steps are still the base ones.
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/character_states/child_state.h"
#include "game/enemies/hiding_place.h"

namespace tavlin {

class State_PlaceEnter : public ChildState {
public:
    State_PlaceEnter() = default;
    State_PlaceEnter(HidingPlace* hidingPlace, bool enter, engine::Transform* lastParent)
        : hidingPlace(hidingPlace), enter(enter), lastParent(lastParent) {}

    engine::Ref<HidingPlace> hidingPlace;
    bool enter = true;                       // going in, else coming out
    engine::Ref<engine::Transform> lastParent;
};

}  // namespace tavlin
