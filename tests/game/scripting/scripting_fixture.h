/*
 * Boots the root, then creates a TriggerEventsDispatcher and a plain child object before each
 * test. Tests send events with Publish and watch the outcome in trace: probes made by Probe append
 * to it, so its order is the order in which their actions ran.
 */
#pragma once
// A booted root and a trigger bus, for scenario tests of zones, listeners and actions.
#include <string>
#include <vector>

#include "game/scripting/trigger_events_dispatcher.h"
#include "tests/game/core/root_fixture.h"
#include "tests/game/scripting/probe_action.h"

namespace tavlin::test {

class ScriptingTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
        dispatcher = engine::GameObject::Create("Dispatcher")->AddComponent<TriggerEventsDispatcher>();
        child = engine::GameObject::Create("Child");
    }

    void Publish(const std::string& name, TriggerEventType type, engine::GameObject* g = nullptr) {
        // The dispatcher passes itself as the sender.
        dispatcher->CallTriggerEvent(name, type, dispatcher, g);
    }

    ProbeAction* Probe(const std::string& name) { return MakeProbe(name, &trace); }

    TriggerEventsDispatcher* dispatcher = nullptr;
    engine::GameObject* child = nullptr;
    std::vector<std::string> trace;
};

}  // namespace tavlin::test
