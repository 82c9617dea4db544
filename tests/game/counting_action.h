#pragma once
// A gameplay action for tests: counts its runs and remembers its last caller.
#include "engine/object/game_object.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin::test {

class CountingAction : public GameplayAction {
public:
    int runs = 0;
    engine::GameObject* lastCaller = nullptr;
    void PerformedAction() override {
        ++runs;
        lastCaller = objectUsing.get();
    }
};

}  // namespace tavlin::test
