#pragma once
// The kinds of Animations that the subsystems using them name: each carries that kind's named
// animation fields (added by its subsystem) over the common layer; the enemies' and townsfolk's
// sets are in animation_name_sets.h. A hide spot also opens once the stage has loaded.
#include <string>

#include "game/characters/animation_name_sets.h"
#include "game/characters/animations.h"

namespace tavlin {

class CartAnimations : public Animations {};
class CogAnimation : public Animations {};
// A door's animated part. It names its two clips; the door itself plays by tags.
class DoorAnimations : public Animations {
public:
    std::string closedToOpenAnimation = "closed_to_open";
    std::string openToClosedAnimation = "opend_to_closed";

    template <class V> void Fields(V& v) {
        Animations::Fields(v);
        v("closedToOpenAnimation", closedToOpenAnimation);
        v("openToClosedAnimation", openToClosedAnimation);
    }
};
class EngineAnimation : public Animations {};
class LampAnimation : public Animations {};

class HideSpotAnimations : public Animations {
public:
    // The common start, then its record tagged "open" once nothing is loading or booting.
    void Start() override;

private:
    engine::Routine OpenWhenReady();
};

}  // namespace tavlin
