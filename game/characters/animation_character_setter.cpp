/*
 * Waits frame by frame for the readiness gate, then copies the owner's motor and animation
 * component into the setter; both setters share this one routine.
 */
#include "game/characters/animation_character_setter.h"

#include "game/characters/animation_boy_setter.h"
#include "game/characters/animation_girl_setter.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

// Both references point into the setter, so it has to exist until the routine ends.
template <class A>
engine::Routine CollectWhenReady(CharacterAnimationSetter& setter, engine::Ref<A>& animator) {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    CharacterControler* owner = setter.owner.get();
    // With no owner, movement and animator stay as they were.
    if (!owner) co_return;
    setter.movement = owner->movement;
    // An animation component of the other child's kind is not this setter's.
    animator = dynamic_cast<A*>(owner->animator.get());
}

void AnimationBoySetter::Start() { StartRoutine(CollectWhenReady(*this, animator)); }
void AnimationGirlSetter::Start() { StartRoutine(CollectWhenReady(*this, animator)); }

}  // namespace tavlin
