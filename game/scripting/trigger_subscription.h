#pragma once
// Subscribing a listener to the trigger bus through a weak handle: a listener destroyed
// while an event is being raised (the raise walks the list as it stood) is skipped.
#include <string>

#include "engine/object/ref.h"
#include "game/scripting/trigger_events_dispatcher.h"

namespace tavlin {

// L has HandleTriggerEvent(name, type, sender, g). Returns the token for UnsubscribeFromBus.
template <class L>
int SubscribeToBus(L* listener) {
    engine::Ref<L> self = listener;
    return TriggerEventsDispatcher::OnTriggerEvent.Subscribe(
        [self](const std::string& name, TriggerEventType type, engine::Object* sender, engine::GameObject* g) {
            if (L* l = self.get()) l->HandleTriggerEvent(name, type, sender, g);
        });
}

// A token of 0 (never subscribed) does nothing.
inline void UnsubscribeFromBus(int& token) {
    if (token != 0) TriggerEventsDispatcher::OnTriggerEvent.Unsubscribe(token);
    token = 0;
}

}  // namespace tavlin
