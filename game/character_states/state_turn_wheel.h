#pragma once
// State_TurnWheel: turning a wheel, and its locomotive kind. Registered by name so that tables
// and saved records know them; they keep the wheel action they serve, their steps are still the
// base ones.
#include "engine/object/ref.h"
#include "game/actions/wheel_actions.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class State_TurnWheel : public ChildState {
public:
    State_TurnWheel() = default;
    explicit State_TurnWheel(GA_Turn_Wheel* ga) : ga(ga) {}
    engine::Ref<GA_Turn_Wheel> ga;
};

class State_Turn_Wheel_Locomotive : public State_TurnWheel {
public:
    using State_TurnWheel::State_TurnWheel;
};

}  // namespace tavlin
