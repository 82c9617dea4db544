#pragma once
// The kinds of Animations that the subsystems using them name: each carries that kind's named
// animation fields (added by its subsystem) over the common layer; the enemies' and townsfolk's
// sets are in animation_name_sets.h. A hide spot also opens once the stage has loaded.
#include <string>

#include "game/characters/animation_name_sets.h"
#include "game/characters/animations.h"

namespace tavlin {

// A cart's animated part. The cart logic plays it by the tags "open" and "close" only; the clip
// names are what its scene data authors.
class CartAnimations : public Animations {
public:
    std::string idleOpenAnimationName = "IDLE_OTWARTY_01";
    std::string idleJumpInAnimationName = "IDLE_WSKAKIWANIE_01";
    std::string idleJumpOutAnimationName = "IDLE_WYSKAKIWANIE_01";
    std::string idleCloseAnimationName = "IDLE_ZAMKNIETY_01";
    std::string driveOpenAnimationName = "JEDZIE_OTWARTY_01";
    std::string driveCloseAnimationName = "JEDZIE_ZAMKNIETY_01";

    template <class V> void Fields(V& v) {
        Animations::Fields(v);
        v("idleOpenAnimationName", idleOpenAnimationName);
        v("idleJumpInAnimationName", idleJumpInAnimationName);
        v("idleJumpOutAnimationName", idleJumpOutAnimationName);
        v("idleCloseAnimationName", idleCloseAnimationName);
        v("driveOpenAnimationName", driveOpenAnimationName);
        v("driveCloseAnimationName", driveCloseAnimationName);
    }
};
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
