#pragma once
#include "engine/object/game_object.h"

namespace tavlin {

// Debug keys: with left Control held, 0 to 4 set the vertical-sync count, 5 the platform's frame
// rate, 6 sixty frames a second, 7 the screen's refresh rate.
class VSyncSwitcher : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
    void Update() override;
};

}  // namespace tavlin
