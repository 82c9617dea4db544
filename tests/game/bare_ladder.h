#pragma once
// A ladder with nothing around it, for tests that only need a child in the climbing state.
#include <memory>

#include "engine/object/game_object.h"
#include "game/character_states/state_ladder.h"

namespace tavlin::test {

inline Ladder* BareLadder() { return engine::GameObject::Create("BareLadder")->AddComponent<Ladder>(); }
inline std::shared_ptr<State_Ladder> OnBareLadder() { return std::make_shared<State_Ladder>(BareLadder(), nullptr); }

}  // namespace tavlin::test
