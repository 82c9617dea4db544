/*
 * Gives zones their link to the trigger event bus: a name registry that reports duplicates, the
 * stage's dispatcher, and publishing through it with the zone as sender.
 */
#include "game/scripting/messenger_zone.h"

#include "engine/core/log.h"
#include "game/scripting/trigger_messenger.h"

namespace tavlin {

void MessengerZone::DispatchMessage(TriggerEventType type, engine::GameObject* g) {
    if (!isActiveAndEnabled()) return;
    if (TriggerEventsDispatcher* d = dispatcher.get()) d->CallTriggerEvent(triggerName, type, this, g);
}

void MessengerZone::RegisterName() {
    std::vector<std::string>& names = TriggerMessenger::nameList;
    for (const std::string& n : names)
        if (n == triggerName) {
            engine::Log::Warning("ATTEMPTING TO NAME 2 MESSENGERS WITH SAME NAME: " + triggerName +
                                 " IN OBJECT: " + gameObject()->name() + " !");
            // The duplicate is not listed twice, but the zone keeps its triggerName and still
            // publishes under it, so listeners cannot tell the two apart by name.
            return;
        }
    names.push_back(triggerName);
}

void MessengerZone::TakeDispatcher() {
    dispatcher = TriggerEventsDispatcher::instance();
    if (!dispatcher) engine::Log::Warning(" There is no event dispatcher on the scene! Triggers won't work.");
}

}  // namespace tavlin
