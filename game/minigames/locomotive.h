#pragma once
// Stand-ins of the locomotive pipe puzzle: what the wheel actions read of it. Its puzzle comes
// later.
#include <vector>

#include "engine/core/event.h"
#include "engine/object/behaviour.h"

namespace tavlin {

class PipeGraphElement : public engine::Behaviour {};

class Locomotive : public engine::Behaviour {
public:
    engine::Event<> solved;  // raised once the pipes are connected
    bool isWon() const { return won_; }
    // Marks the puzzle won and raises `solved`.
    void Solve() {
        won_ = true;
        solved.Raise();
    }

private:
    bool won_ = false;
};

}  // namespace tavlin
