#pragma once
// State_PushPullLadder: pushing or pulling a ladder. Registered by name so that tables and saved
// records know it; its steps are still the base ones.
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class State_PushPullLadder : public ChildState {
public:
    State_PushPullLadder() = default;
    State_PushPullLadder(engine::Collider2D* collider, float y) : collider(collider), y(y) {}
    engine::Ref<engine::Collider2D> collider;  // the side grabbed
    float y = 0;                               // the child's height when it grabbed
};

}  // namespace tavlin
