#pragma once
// State_Dance: the dance minigame. It is made with the dancer enemy's dance state, which it
// tells when the whole dance succeeds; its own steps come with the minigame.
#include <memory>

#include "game/character_states/child_state.h"

namespace tavlin {

class AI_State_Dance;

class State_Dance : public ChildState {
public:
    State_Dance() = default;
    explicit State_Dance(std::weak_ptr<AI_State_Dance> danceState) : danceState(std::move(danceState)) {}
    std::weak_ptr<AI_State_Dance> danceState;  // the enemy's side of the dance, or none
};

}  // namespace tavlin
