#include "engine/ui/event_trigger.h"

namespace engine {

UiEvent<BaseEventData&>& EventTrigger::On(EventTriggerType type) {
    for (auto& t : triggers)
        if (t.eventID == type) return t.callback;
    triggers.push_back({type, {}});
    return triggers.back().callback;
}

void EventTrigger::Fire(EventTriggerType type, BaseEventData& e) {
    // Index walk: a listener may add entries.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) {
            UiEvent<BaseEventData&> copy = triggers[i].callback;  // the list as it stood
            copy.Invoke(e);
        }
}

}  // namespace engine
