#pragma once
// StealthTrigger: a stealth zone. A child that does not follow the other fires the zone's
// "sneaking" or "not sneaking" action on entering; while the boy is inside, starting to sneak
// publishes OnButton and standing up OffButton. The girl counts as sneaking only while she
// follows the sneaking boy; while she is inside without counting as sneaking the zone repeats
// its "not sneaking" action and OffButton every frame.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/scripting/trigger_events_dispatcher.h"

namespace tavlin {

class CharacterControler;
class GameplayAction;

class StealthTrigger : public engine::Behaviour {
public:
    std::string triggerName;                     // name published on the bus
    bool dontUseWithGirl = false;                // the zone serves the boy only
    engine::Ref<GameplayAction> actionOnStealth;     // a child counts as sneaking
    engine::Ref<GameplayAction> actionOnNotStealth;  // a child counts as not sneaking
    bool boyIn = false, girlIn = false;              // inside
    bool boyStealth = false, girlStealth = false;    // counted as sneaking at the last check
    engine::Ref<TriggerEventsDispatcher> dispatcher;

    template <class V> void Fields(V& v) {
        v("triggerName", triggerName);
        v("dontUseWithGirl", dontUseWithGirl);
        v("actionOnStealth", actionOnStealth);
        v("actionOnNotStealth", actionOnNotStealth);
    }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void Fire(bool stealth, CharacterControler& child);
    void Publish(TriggerEventType type, CharacterControler& child);
    void StepGirl(CharacterControler& girl);
    void StepBoy(CharacterControler& boy);
};

}  // namespace tavlin
