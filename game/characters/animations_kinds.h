#pragma once
// The kinds of Animations that the subsystems using them name: each carries that kind's named
// animation fields (added by its subsystem) over the common layer. A hide spot also opens
// once the stage has loaded.
#include "game/characters/animations.h"

namespace tavlin {

class BoyOrphanAnimations : public Animations {};
class CartAnimations : public Animations {};
class CivilManAnimations : public Animations {};
class CogAnimation : public Animations {};
class DoorAnimations : public Animations {};
class EnemyAnimation : public Animations {};
class EngineAnimation : public Animations {};
class GirlOrphanAnimations : public Animations {};
class LampAnimation : public Animations {};
class OficerAnimations : public Animations {};
class PolicemanAnimations : public Animations {};
class WomanCivilAnimations : public Animations {};

class HideSpotAnimations : public Animations {
public:
    // The common start, then its record tagged "open" once nothing is loading or booting.
    void Start() override;

private:
    engine::Routine OpenWhenReady();
};

}  // namespace tavlin
