// What the controller asks of its motor and its animation layer.
#include "game/characters/animations.h"
#include "game/characters/animations_container.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/running_jump.h"
#include "game/enemies/ground_angle.h"

namespace tavlin {

void CharacterControler::FloatOverGap() {
    // Not forced, so a motor already in NoGravity is left as it is.
    if (movement) movement->SwitchMode(CharacterMotor::MovementMode::NoGravity, false);
}

void CharacterControler::SetAnimationSounds() {
    if (animator) animator->playSounds = true;
}

void CharacterControler::FindAnimationTable() { animationsContainer = GetComponent<AnimationsContainer>(); }

// A child without a motor counts as not sneaking.
bool CharacterControler::IsSneaking() const { return movement && movement->sneaking; }

void CharacterControler::ApplySlope(const GroundAngle& zone) {
    if (!movement) return;
    movement->downHill = zone.downHill;
    movement->modifier = zone.modifier;
}

// Only modifier is cleared; downHill keeps its last value. For example, after entering zone A
// (modifier 0.3) and then zone B (0.5), leaving A compares 0.5 with 0.3 and changes nothing.
void CharacterControler::LeaveSlope(const GroundAngle& zone) {
    // Another slope zone entered since then keeps its values.
    if (movement && movement->downHill == zone.downHill && movement->modifier == zone.modifier) movement->modifier = 0;
}

void CharacterControler::RecordJumpLedge(engine::Collider2D* other) {
    // Overwrites the earlier record, so an object without a RunningJump leaves no ledge recorded.
    nearbyObjects.currentJumpLedge = other->gameObject()->GetComponent<RunningJump>();
}

}  // namespace tavlin
