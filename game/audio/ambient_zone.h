#pragma once
// AmbientZone: an ambience zone; it keeps the child it holds in `currentAmbient`. A switch of
// control hands the ambience to the zone of the child taking over.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class GameplayAction;

class AmbientZone : public engine::Behaviour {
public:
    static inline engine::Ref<AmbientZone> current;  // the zone whose ambience plays
    engine::Ref<GameplayAction> onZoneEnter;         // run when the zone's ambience takes over
    engine::Ref<GameplayAction> onZoneExit;          // run when another zone's takes over

    template <class V> void Fields(V& v) {
        v("onZoneEnter", onZoneEnter);
        v("onZoneExit", onZoneExit);
    }

    // This zone's ambience plays from now on.
    void SetZone() { current = this; }
};

}  // namespace tavlin
