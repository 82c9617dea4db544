#pragma once
// AmbientZone: an ambience zone. The controlled child walking in sets the sound engine's
// ambience switch (`ambientSwitch`) and fires `onZoneEnter`; any child walking out fires
// `onZoneExit`. Every child remembers the zone it entered last (`currentAmbient`), so a
// switch of control hands the ambience to the zone of the child taking over. A child inside
// the disguise counts only through the disguise, which sets the switch for both children.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/audio/sound_actions.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace tavlin {


class AmbientZone : public engine::Behaviour {
public:
    static constexpr const char* TAG_DISGUISE = "Disguise";

    engine::Ref<GA_WWiseSwitch> ambientSwitch;
    engine::Ref<GameplayAction> onZoneEnter;
    engine::Ref<GameplayAction> onZoneExit;

    template <class V> void Fields(V& v) {
        v("ambientSwitch", ambientSwitch);
        v("onZoneEnter", onZoneEnter);
        v("onZoneExit", onZoneExit);
    }

    // Fires the ambience switch with no caller.
    void SetZone();

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void FireSwitch(engine::GameObject* caller);
};

}  // namespace tavlin
