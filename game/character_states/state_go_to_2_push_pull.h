#pragma once
// State_Go_To_2PushPull: walking to a side of an object the two push together. Registered by
// name so that tables and saved records know it; its steps are still the base ones.
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Go_To_2PushPull : public ChildState {
public:
    State_Go_To_2PushPull() = default;
    explicit State_Go_To_2PushPull(engine::Collider2D* collider) : collider(collider) {}
    engine::Ref<engine::Collider2D> collider;  // the side to walk to
};

}  // namespace tavlin
