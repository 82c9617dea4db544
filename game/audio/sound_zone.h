#pragma once
// SoundZone: an area whose animated props and enemies may post their animation sounds only
// while the zone is active. An `Animations` offers itself once, when first enabled; the zone
// containing it lists it and gives it the zone's present state, and every later change of
// the zone reaches all it lists. Children's animations are never zoned. (What turns a zone
// on and off, its follow camera and the main camera, comes with the camera rigs.)
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Collider2D;
}

namespace tavlin {

class Animations;

class SoundZone : public engine::Behaviour {
public:
    // Every zone alive, in creation order.
    static const std::vector<engine::Ref<SoundZone>>& zones() { return zones_; }

    std::vector<engine::Ref<Animations>> animations;  // listed animations
    bool active = false;                              // listed animations may post sounds
    engine::Ref<engine::Collider2D> colider;          // the zone's own area

    // False for an animation tagged "Player" or "PlayerAnimations", when no zone contains
    // its position, or when that zone lists it already; otherwise the first such zone lists
    // it, sets its playSounds to the zone's state and the answer is true.
    static bool SignAnimationToTheZone(Animations* animation);

    // Sets every listed animation's playSounds, then the zone's state.
    void SetZone(bool val);
    void TryActivate(Animations* anim, bool val);

    void Awake() override;
    void OnDestroy() override;

private:
    static void EnsureResetHook();
    static inline std::vector<engine::Ref<SoundZone>> zones_;
};

}  // namespace tavlin
