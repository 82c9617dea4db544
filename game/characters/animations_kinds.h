#pragma once
// The kinds of Animations that the subsystems using them name: each carries that kind's named
// animation fields (added by its subsystem) over the common layer; the enemies' and townsfolk's
// sets are in animation_name_sets.h. A hide spot also opens once the stage has loaded.
#include "game/characters/animation_name_sets.h"
#include "game/characters/animations.h"

namespace tavlin {

class CartAnimations : public Animations {};
class CogAnimation : public Animations {};
class DoorAnimations : public Animations {};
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
