#pragma once
// FishingRod: the rod a child can wield; the rod action hands it to the child. It holds what
// fishing needs: the hook to cast and one dot of the aiming line.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class FishingRod : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rod;  // the hook's template (RopeScript, hinge, trigger, line)
    engine::Ref<engine::GameObject> trajectoryPointTemplate;

    template <class V> void Fields(V& v) {
        v("rod", rod);
        v("trajectoryPointTemplate", trajectoryPointTemplate);
    }
};

}  // namespace tavlin
