#pragma once
// ProbeAction: a gameplay action whose effect writes its name to a shared trace and can run a
// test's own code, so tests can see the order in which a chain runs.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin::test {

struct ProbeAction : GameplayAction {
    std::vector<std::string>* trace = nullptr;
    std::function<void(ProbeAction&)> effect;
    int runs = 0;

    void PerformedAction() override {
        ++runs;
        if (trace) trace->push_back(name());
        if (effect) effect(*this);
    }
};

// A new object of that name carrying one probe.
inline ProbeAction* MakeProbe(const std::string& name, std::vector<std::string>* trace = nullptr) {
    auto* a = engine::GameObject::Create(name)->AddComponent<ProbeAction>();
    a->trace = trace;
    return a;
}

}  // namespace tavlin::test
