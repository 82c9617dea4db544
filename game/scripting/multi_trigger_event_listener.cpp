/*
 * Fires one starting action once a set of bus events has arrived. Every event is offered to all
 * entries of triggerData, whose ticks are then combined by an and or an or test. Firing clears the
 * ticks, so the next round starts from nothing.
 */
#include "game/scripting/multi_trigger_event_listener.h"

#include "engine/core/log.h"
#include "game/core/readiness_gate.h"
#include "game/scripting/enable_targets.h"
#include "game/scripting/gameplay_action.h"
#include "game/scripting/trigger_subscription.h"

namespace tavlin {

void MultiTriggerEventListener::Start() { StartRoutine(SubscribeWhenInitialised()); }

engine::Routine MultiTriggerEventListener::SubscribeWhenInitialised() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // Events published before the gate opens do not reach this listener.
    token_ = SubscribeToBus(this);
}

void MultiTriggerEventListener::OnDestroy() { UnsubscribeFromBus(token_); }

bool MultiTriggerEventListener::CheckAnd() const {
    for (const TriggerData& d : triggerData)
        if (!d.tick) return false;
    // An empty list also counts as complete, whereas CheckOr gives false for it.
    return true;
}

bool MultiTriggerEventListener::CheckOr() const {
    for (const TriggerData& d : triggerData)
        if (d.tick) return true;
    return false;
}

void MultiTriggerEventListener::ResetTriggers() {
    for (TriggerData& d : triggerData) d.tick = false;
}

void MultiTriggerEventListener::HandleTriggerEvent(const std::string& name, TriggerEventType type, engine::Object*,
                                                   engine::GameObject* g) {
    for (TriggerData& d : triggerData) d.CheckTriggerFit(name, type);
    // AndCheck takes precedence over OrCheck; with neither set nothing fires. With two entries
    // under AndCheck, the first match only ticks, and the second fires with its own object as the
    // caller.
    bool fire = AndCheck ? CheckAnd() : (OrCheck && CheckOr());
    if (!fire) return;
    if (useOneTime) {
        if (used) return;
        if (GameplayAction* action = startingAction.get()) action->Action(g);
        ResetTriggers();
        used = true;
        return;
    }
    Fire(g);
    ResetTriggers();
}

void MultiTriggerEventListener::Fire(engine::GameObject* g) {
    GameplayAction* action = startingAction.get();
    if (!action) return;
    action->Action(g);
    // Looked at after the action has run, so the log shows the first target's state as the action
    // left it.
    if (auto* enabling = dynamic_cast<const IEnableTargets*>(action)) {
        const auto& targets = enabling->EnableTargets();
        if (!targets.empty()) {
            engine::Transform* first = targets.front().get();
            bool active = first && first->gameObject()->activeSelf();
            engine::Log::Info(std::string("TargetEnabled") + (active ? "True" : "False"));
        }
    }
}

}  // namespace tavlin
