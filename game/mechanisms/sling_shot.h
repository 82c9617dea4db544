#pragma once
// SlingShot: the girl's slingshot. So far its `canUse` flag, which the girl's checkpoint
// record carries; the aiming and shooting come with the mechanisms.
#include "engine/object/game_object.h"

namespace tavlin {

class SlingShot : public engine::Behaviour {
public:
    bool canUse = true;  // the slingshot may be aimed now

    template <class V> void Fields(V& v) { v("canUse", canUse); }
};

}  // namespace tavlin
