#pragma once
// A state kept inside another state's record (a fallback, a state to go back to): its class
// name and its own save text. Held states are made only through the closed registry of enemy
// states; a persistent state cannot be held, and nesting stops at kMaxHeldStateDepth levels
// (deeper ones, saved or read, are dropped with a logged error).
#include <string>

#include "game/core/state_machine.h"

namespace tavlin {

class EnemyController;

constexpr int kMaxHeldStateDepth = 8;

struct HeldStateText {
    std::string name;  // "" for none
    std::string save;
};

HeldStateText SaveHeldState(const StatePtr<EnemyController>& state);
// None for an empty name, an unknown or persistent class, or too deep a nesting.
StatePtr<EnemyController> RestoreHeldState(const std::string& name, const std::string& save);

}  // namespace tavlin
