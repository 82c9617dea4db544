#pragma once
// State_Pair_Hidden: the two hidden together. Registered by name so that tables and saved records
// know it; its steps are still the base ones.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/enemies/hiding_place.h"

namespace tavlin {

class State_Pair_Hidden : public ChildState {
public:
    State_Pair_Hidden() = default;
    explicit State_Pair_Hidden(bool isJoiningBoyAfter) : isJoiningBoyAfter(isJoiningBoyAfter) {}

    bool isJoiningBoyAfter = false;  // the girl joins the boy who already hides
    engine::Ref<HidingPlace> currentHidingPlace;  // where the two hide
};

}  // namespace tavlin
