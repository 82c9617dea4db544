#pragma once
// TriggerEventListener: runs a list of actions for each event type of one zone name. It hears
// every event on the bus and filters by name; the event's scene object becomes the caller.
// It reacts while subscribed, whether or not its own component is enabled.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/scripting/trigger_events_dispatcher.h"

namespace tavlin {

class GameplayAction;

class TriggerEventListener : public engine::Behaviour {
public:
    using ActionList = std::vector<engine::Ref<GameplayAction>>;

    std::string triggerName;   // the zone name it answers
    ActionList onTriggerEnter;  // fired on OnEnter
    ActionList onTriggerStay;   // fired on OnStay
    ActionList onTriggerExit;   // fired on OnExit
    ActionList onButton;        // fired on OnButton
    ActionList offButton;       // fired on OffButton

    template <class V> void Fields(V& v) {
        v("triggerName", triggerName);
        v("onTriggerEnter", onTriggerEnter);
        v("onTriggerStay", onTriggerStay);
        v("onTriggerExit", onTriggerExit);
        v("onButton", onButton);
        v("offButton", offButton);
    }

    void HandleTriggerEvent(const std::string& name, TriggerEventType type, engine::Object* sender,
                            engine::GameObject* g);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartListening();
    ActionList& ListFor(TriggerEventType type);

    int token_ = 0;
};

}  // namespace tavlin
