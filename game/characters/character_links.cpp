#include "game/characters/character_controler.h"
#include "game/enemies/ground_angle.h"

namespace tavlin {

void CharacterControler::FloatOverGap() {}
void CharacterControler::SetAnimationSounds() {}
void CharacterControler::FindAnimationTable() {}
void CharacterControler::ApplySlope(const GroundAngle&) {}
void CharacterControler::LeaveSlope(const GroundAngle&) {}
bool CharacterControler::IsSneaking() const { return false; }
void CharacterControler::RecordJumpLedge(engine::Collider2D*) {}

}  // namespace tavlin
