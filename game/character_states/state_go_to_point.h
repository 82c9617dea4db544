#pragma once
// State_GoToPoint: a scripted walk to a point, then the next state. The topple test reads
// `nextState`. Its steps are still the base ones.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class State_GoToPoint : public ChildState {
public:
    State_GoToPoint() = default;
    State_GoToPoint(float movingSpeed, engine::Vector3 position, ChildStatePtr nextState,
                    std::vector<std::string> tagsIdle, std::vector<std::string> tagsWalk, bool setRight, bool right)
        : movingSpeed(movingSpeed), position(position), nextState(std::move(nextState)),
          tagsIdle(std::move(tagsIdle)), tagsWalk(std::move(tagsWalk)), setRight(setRight), right(right) {}

    float movingSpeed = 0;            // world units per second
    engine::Vector3 position;         // the target
    ChildStatePtr nextState;          // taken on arrival; may be none
    std::vector<std::string> tagsIdle;
    std::vector<std::string> tagsWalk;
    bool setRight = false;            // the facing is fixed by `right`
    bool right = false;
};

}  // namespace tavlin
