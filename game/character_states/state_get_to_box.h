#pragma once
// State_GetToBox: the girl walks to one of a cart's two entry points, through whatever stands
// in the way, jumps in and, after `time` seconds, hides inside it.
#include <array>

#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class Cart;

class State_GetToBox : public ChildState {
public:
    static constexpr float kArriveDistance = 0.3f;

    State_GetToBox() = default;
    State_GetToBox(float maxTime, Cart* chest, bool left) : myChest(chest), time(maxTime), left(left) {}

    engine::Ref<Cart> myChest;
    float time = 1.2f;  // seconds between the jump-in and the hiding
    float currentTime = 0;
    bool left = false;  // the cart's second entry point
    bool atPoint = false;
    std::array<const char*, 3> tagsWalk{"Walk", "Alone", "Fast"};

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    // Whether the second entry point is to be taken: unless the first is strictly nearer.
    static bool TakesSecondPoint(const Cart& cart, float childX);

private:
    void Arrive(CharacterControler& owner);
};

}  // namespace tavlin
