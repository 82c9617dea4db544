#pragma once
// Mirror: the boy's mirror. So far its `canUse` flag, which the boy's checkpoint record
// carries; the light puzzles come with the minigames.
#include "engine/object/game_object.h"

namespace tavlin {

class Mirror : public engine::Behaviour {
public:
    bool canUse = true;  // the mirror may be aimed now

    template <class V> void Fields(V& v) { v("canUse", canUse); }
};

}  // namespace tavlin
