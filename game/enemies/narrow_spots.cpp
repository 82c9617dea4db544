/*
 * Changes the boy's motor while he is in a narrow passage and changes it back when he leaves. Both
 * triggers filter through NarrowBoyOf, remember him in `inside` on entry, and on exit act on that
 * remembered reference.
 */
#include "game/enemies/narrow_spots.h"

#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

namespace {

// The boy, when the object entering or leaving is him; the girl and everything else count not.
CharacterControler* NarrowBoyOf(engine::Collider2D* other) {
    // The tag is tested first, so the component lookup is skipped for scenery and other untagged
    // objects.
    if (!other || !other->gameObject()->CompareTag("Player")) return nullptr;
    CharacterControler* c = other->gameObject()->GetComponent<CharacterControler>();
    return c && c->isBoy() ? c : nullptr;
}

}  // namespace

void NarrowSpot::OnTriggerEnter2D(engine::Collider2D* other) {
    CharacterControler* boy = NarrowBoyOf(other);
    if (!boy) return;
    inside = boy;
    if (CharacterMotor* m = boy->movement.get()) m->SetSpeedMultiplier(kSpeedMultiplier);
    boy->myState.isNearNarrowSpace = true;
}

void NarrowSpot::OnTriggerExit2D(engine::Collider2D* other) {
    if (!NarrowBoyOf(other)) return;
    CharacterControler* boy = inside.get();
    if (!boy) return;
    boy->myState.isNearNarrowSpace = false;
    if (CharacterMotor* m = boy->movement.get()) m->SetSpeedMultiplier(1);
}

// Inverts the flags instead of setting them, so calls must come in pairs: left on and right off
// becomes off and on, and a second call brings back on and off.
void NarrowEntrance::ChangeRect(CharacterMotor& cm) {
    cm.rectLeftEnabled = !cm.rectLeftEnabled;
    cm.rectRightEnabled = !cm.rectRightEnabled;
}

void NarrowEntrance::OnTriggerEnter2D(engine::Collider2D* other) {
    CharacterControler* boy = NarrowBoyOf(other);
    if (!boy) return;
    inside = boy;
    if (CharacterMotor* m = boy->movement.get()) ChangeRect(*m);
}

void NarrowEntrance::OnTriggerExit2D(engine::Collider2D* other) {
    if (!NarrowBoyOf(other)) return;
    CharacterControler* boy = inside.get();
    if (!boy) return;
    if (CharacterMotor* m = boy->movement.get()) ChangeRect(*m);
    // Cleared so that a further exit without a new entry returns early and does not flip the side
    // checks again.
    inside = nullptr;
}

}  // namespace tavlin
