/*
 * Connects one zone name on the trigger bus to lists of actions. Start runs a routine that
 * subscribes and drops empty entries; from then on HandleTriggerEvent filters by name, picks the
 * list for the type and runs it in order. OnDestroy gives the token back.
 */
#include "game/scripting/trigger_event_listener.h"

#include <algorithm>

#include "game/core/readiness_gate.h"
#include "game/scripting/gameplay_action.h"
#include "game/scripting/trigger_subscription.h"

namespace tavlin {

void TriggerEventListener::Start() { StartRoutine(StartListening()); }

engine::Routine TriggerEventListener::StartListening() {
    // Subscribing comes before the wait, so events raised while the root is still absent are
    // already answered.
    token_ = SubscribeToBus(this);
    for (ActionList* list : {&onTriggerEnter, &onTriggerStay, &onTriggerExit, &onButton, &offButton})
        std::erase_if(*list, [](const engine::Ref<GameplayAction>& a) { return !a; });
    // Nothing follows; the listener only holds on until the root exists.
    while (!ReadinessGate::root()) co_await engine::WaitForEndOfFrame{};
}

void TriggerEventListener::OnDestroy() { UnsubscribeFromBus(token_); }

TriggerEventListener::ActionList& TriggerEventListener::ListFor(TriggerEventType type) {
    switch (type) {
        case TriggerEventType::OnEnter: return onTriggerEnter;
        case TriggerEventType::OnStay: return onTriggerStay;
        case TriggerEventType::OnExit: return onTriggerExit;
        case TriggerEventType::OnButton: return onButton;
        // Leaves the switch for the final return, so the function yields a list on every path.
        case TriggerEventType::OffButton: break;
    }
    return offButton;
}

void TriggerEventListener::HandleTriggerEvent(const std::string& name, TriggerEventType type, engine::Object*,
                                              engine::GameObject* g) {
    // The bus delivers events of all zones, so most calls may end here.
    if (triggerName != name) return;
    ActionList& list = ListFor(type);
    // By index: an action may change what the listener holds.
    for (size_t i = 0; i < list.size(); ++i)
        if (GameplayAction* action = list[i].get()) action->Action(g);
}

}  // namespace tavlin
