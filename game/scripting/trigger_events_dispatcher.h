#pragma once
// TriggerEventsDispatcher: the one trigger bus of a stage. Zones publish (name, type, sender,
// scene object) on the static OnTriggerEvent; every listener receives every event, in
// subscription order, and filters it itself. The stage loader empties the bus on every load.
#include <string>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class TriggerEventsDispatcher : public engine::Behaviour {
public:
    enum class TriggerEventType { OnEnter = 0, OnStay = 1, OnExit = 2, OnButton = 3, OffButton = 4 };
    // (zone name, type, publishing component, scene object that caused the event)
    using TriggerDelegate =
        engine::Event<const std::string&, TriggerEventType, engine::Object*, engine::GameObject*>;

    // The first dispatcher created; reads as absent once destroyed.
    static TriggerEventsDispatcher* instance() { return instance_.get(); }
    // The bus.
    static inline TriggerDelegate OnTriggerEvent;

    // The debug event.
    std::string DebugTriggerName;
    TriggerEventType debugTriggerType = TriggerEventType::OnEnter;
    engine::Ref<engine::GameObject> g;

    template <class V> void Fields(V& v) {
        v("DebugTriggerName", DebugTriggerName);
        v("debugTriggerType", debugTriggerType);
        v("g", g);
    }

    // Raises the bus; it does not matter which dispatcher it is called on.
    void CallTriggerEvent(const std::string& name, TriggerEventType type, engine::Object* sender,
                          engine::GameObject* object) const;
    // Drops every subscriber of the bus.
    static void NullyfiyEvents() { OnTriggerEvent.Clear(); }
    // Publishes the debug event with this dispatcher as the sender.
    void CallDebugTrigger();

    void Awake() override;

    // A new run: no dispatcher, no subscriber.
    static void ResetStatics();

private:
    static inline engine::Ref<TriggerEventsDispatcher> instance_;
};

using TriggerEventType = TriggerEventsDispatcher::TriggerEventType;

}  // namespace tavlin
