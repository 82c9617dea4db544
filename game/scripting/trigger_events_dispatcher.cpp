#include "game/scripting/trigger_events_dispatcher.h"

namespace tavlin {

void TriggerEventsDispatcher::CallTriggerEvent(const std::string& name, TriggerEventType type,
                                               engine::Object* sender, engine::GameObject* object) const {
    if (!OnTriggerEvent.empty()) OnTriggerEvent.Raise(name, type, sender, object);
}

void TriggerEventsDispatcher::CallDebugTrigger() { CallTriggerEvent(DebugTriggerName, debugTriggerType, this, g.get()); }

void TriggerEventsDispatcher::ResetStatics() {
    instance_ = nullptr;
    OnTriggerEvent.Clear();
}

void TriggerEventsDispatcher::Awake() {
    if (instance()) {
        // Only the component goes; a second one in a stage is an authoring slip, not an error.
        engine::Destroy(this);
        return;
    }
    instance_ = this;
}

}  // namespace tavlin
