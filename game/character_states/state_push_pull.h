#pragma once
// State_PushPull: pushing or pulling an object alone. Registered by name so that tables and saved
// records know it; its steps are still the base ones.
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class State_PushPull : public ChildState {
public:
    State_PushPull() = default;
    State_PushPull(engine::Collider2D* collider, float y) : collider(collider), y(y) {}
    engine::Ref<engine::Collider2D> collider;  // the side grabbed
    float y = 0;                               // the child's height when it grabbed
};

}  // namespace tavlin
