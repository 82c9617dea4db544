#pragma once
// What trigger zones and action-button zones share: the name they publish under, the tag they
// answer, the dispatcher taken when they first ran, and publishing on the bus, which happens
// only while the zone is active and enabled and that dispatcher still exists (contacts reach
// disabled components too).
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/scripting/trigger_events_dispatcher.h"

namespace tavlin {

class MessengerZone : public engine::Behaviour {
public:
    std::string triggerName;          // name published on the bus
    std::string ReactToTag = "Player";  // tag the other object must carry
    engine::Ref<TriggerEventsDispatcher> dispatcher;  // taken when the zone first ran

    void DispatchMessage(TriggerEventType type, engine::GameObject* g);

protected:
    // Adds the name to the shared registry, warning about a name already taken.
    void RegisterName();
    // Takes the stage's dispatcher; without one the zone stays silent for good.
    void TakeDispatcher();
};

}  // namespace tavlin
