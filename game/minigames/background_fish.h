#pragma once
// BackgroundFish: the duel's giant fish as far as the background swap reads it: which of its two
// backgrounds shows. The duel itself fills in the rest.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class BackgroundFish : public engine::Behaviour {
public:
    bool changeBackground = false;  // the second background is due
    engine::Ref<engine::GameObject> bgA, bgB;

    template <class V> void Fields(V& v) {
        v("changeBackground", changeBackground);
        v("bgA", bgA);
        v("bgB", bgB);
    }
};

}  // namespace tavlin
