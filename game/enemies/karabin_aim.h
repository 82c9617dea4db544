#pragma once
// KarabinAim: an enemy's rifle aim. SetActive switches the aim (its bone constraints, once
// the enemy skeletons have them) and records it in `active`.
#include "engine/object/game_object.h"

namespace tavlin {

class KarabinAim : public engine::Behaviour {
public:
    bool active = false;

    template <class V> void Fields(V& v) { v("active", active); }

    void SetActive(bool value) { active = value; }
};

}  // namespace tavlin
