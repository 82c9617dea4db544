#pragma once
// MultiTriggerEventListener: fires one starting action once a combination of named events has
// happened: all of its conditions (AND) or any of them (OR). Firing clears every tick, so an
// AND listener then starts collecting again. It subscribes only once the stage is initialised.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/scripting/trigger_data.h"

namespace tavlin {

class GameplayAction;

class MultiTriggerEventListener : public engine::Behaviour {
public:
    std::vector<TriggerData> triggerData;         // the conditions
    bool AndCheck = true;                         // fire when every condition is ticked
    bool OrCheck = false;                         // fire when any is ticked (only when AndCheck is clear)
    bool useOneTime = false;                      // fire once only
    bool used = false;                            // the one-time listener has fired
    engine::Ref<GameplayAction> startingAction;   // the action fired

    template <class V> void Fields(V& v) {
        v("triggerData", triggerData);
        v("AndCheck", AndCheck);
        v("OrCheck", OrCheck);
        v("useOneTime", useOneTime);
        v("used", used);
        v("startingAction", startingAction);
    }

    void HandleTriggerEvent(const std::string& name, TriggerEventType type, engine::Object* sender,
                            engine::GameObject* g);
    // Every condition ticked; true for an empty list.
    bool CheckAnd() const;
    // At least one condition ticked.
    bool CheckOr() const;
    void ResetTriggers();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SubscribeWhenInitialised();
    void Fire(engine::GameObject* g);

    int token_ = 0;
};

}  // namespace tavlin
