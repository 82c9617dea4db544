/*
 * Sorts the colliders that enter or leave a zone into child, disguise or neither, and ignores the
 * last kind. On entry it records the zone on the child or children, sets the ambience switch and
 * runs the enter action; on exit it only runs the exit action. SetZone shares FireSwitch with the
 * entry path, so the ambience can be set without a collider.
 */
#include "game/audio/ambient_zone.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/build_settings.h"
#include "game/audio/sound_actions.h"
#include "game/character_states/state_in_disguise.h"
#include "game/characters/character_controler.h"

namespace tavlin {

namespace {

void AmbientZoneRun(const engine::Ref<GameplayAction>& action, engine::GameObject* caller) {
    if (GameplayAction* a = action.get()) a->Action(caller);
}

// The child of a "Player" collider, unless it is inside the disguise.
CharacterControler* AmbientZoneChild(engine::Collider2D* other) {
    if (!other || !other->CompareTag(CharacterControler::TAG_CHARACTER)) return nullptr;
    CharacterControler* child = other->gameObject()->GetComponentInParent<CharacterControler>();
    if (!child || dynamic_cast<const State_InDisguise*>(child->currentState().get())) return nullptr;
    return child;
}

// With one child still active, or one missing, the disguise does not count.
bool AmbientZoneBothHidden() {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    return boy && girl && !boy->gameObject()->activeSelf() && !girl->gameObject()->activeSelf();
}

bool AmbientZoneIsDisguise(engine::Collider2D* other) {
    return other && other->CompareTag(AmbientZone::TAG_DISGUISE) && AmbientZoneBothHidden();
}

}  // namespace

// A negative layer number leaves the object on its own layer. The collider must be a trigger for
// the two handlers to be called, and a kinematic body keeps gravity and forces from moving the
// zone.
void AmbientZone::Awake() {
    int layer = engine::BuildSettings::NameToLayer("AudioEnv");
    if (layer >= 0) gameObject()->SetLayer(layer);
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetIsTrigger(true);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

void AmbientZone::FireSwitch(engine::GameObject* caller) {
    if (GA_WWiseSwitch* s = ambientSwitch.get()) s->Action(caller);
}

void AmbientZone::SetZone() { FireSwitch(nullptr); }

void AmbientZone::OnTriggerEnter2D(engine::Collider2D* other) {
    if (CharacterControler* child = AmbientZoneChild(other)) {
        // Recorded before the control test: if the girl walks in while the boy is controlled, she
        // remembers this zone, but neither the switch nor the enter action fires. With nobody
        // controlled, either child fires both.
        child->currentAmbient = this;
        CharacterControler* controlled = CharacterControler::currentlyControlling();
        if (controlled && controlled != child) return;
        FireSwitch(child->gameObject());
        AmbientZoneRun(onZoneEnter, nullptr);
    } else if (AmbientZoneIsDisguise(other)) {
        AmbientZoneRun(onZoneEnter, nullptr);
        CharacterControler::boy->currentAmbient = this;
        CharacterControler::girl->currentAmbient = this;
        FireSwitch(CharacterControler::boy->gameObject());
        FireSwitch(CharacterControler::girl->gameObject());
    }
}

// Whichever child leaves, the exit action runs.
void AmbientZone::OnTriggerExit2D(engine::Collider2D* other) {
    // Control is not tested here, and currentAmbient keeps pointing at this zone.
    if (AmbientZoneChild(other) || AmbientZoneIsDisguise(other)) AmbientZoneRun(onZoneExit, nullptr);
}

}  // namespace tavlin
