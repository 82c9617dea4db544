#pragma once
// State_Burning: the child burns and dissolves; one second in, it is switched to the state that
// follows (the game over, or the blocked partner). The drones use it.
#include <memory>

#include "game/character_states/child_state.h"

namespace tavlin {

class State_Burning : public ChildState {
public:
    static constexpr float GO_TO_BLACK_TIME = 0.5f;  // seconds
    static constexpr float OVERLAP_TIME = 0.5f;      // seconds
    static constexpr float kMiddleTime = 1.0f;       // seconds until the next state

    State_Burning() = default;
    State_Burning(ChildStatePtr nextState, bool sound) : nextState(std::move(nextState)), sound(sound) {}

    ChildStatePtr nextState;
    CharacterControler* owner = nullptr;
    bool sound = true;  // the burn posts its sound events

    ChildStatePtr EnterState(CharacterControler& owner) override;
    // The burn's middle callback: the child goes on to nextState.
    void OnCoroutineEnd();

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the burn's callback outlives no state
};

}  // namespace tavlin
