/*
 * Turns the glint's arrivals and departures into interaction events for the senses in a parent,
 * and into scripted actions. The entered flag pairs each departure with an arrival. The cooldown
 * flag gates only the actions, so the senses still hear of glints while it is up.
 */
#include "game/enemies/blinding_spot.h"

#include "engine/core/time.h"
#include "game/enemies/enemy_senses.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {
void SpotTell(BlindingSpot& spot, InteractionEventArguments::EventType type) {
    if (EnemySenses* senses = spot.GetComponentInParent<EnemySenses>())
        senses->CallSafeInteraction(&spot, {type, spot.gameObject()});
}

void SpotFire(BlindingSpot& spot, const engine::Ref<GameplayAction>& action) {
    if (GameplayAction* a = action.get()) a->Action(spot.gameObject());
}
}  // namespace

void BlindingSpot::Enter() {
    // Every landing blinds, also one on a spot already lit.
    SpotTell(*this, InteractionEventArguments::EventType::Glinted);
    if (entered) return;
    entered = true;
    if (!cooldownWorking) SpotFire(*this, actionOnEnter);
}

void BlindingSpot::Exit() {
    if (!entered) return;
    entered = false;
    SpotTell(*this, InteractionEventArguments::EventType::GlintedEnd);
    // An exit during the cooldown neither runs the action nor restarts the count.
    if (cooldownWorking) return;
    SpotFire(*this, actionOnExit);
    cooldownWorking = true;
}

void BlindingSpot::Update() {
    if (!cooldownWorking) return;
    // The test precedes the addition: with 2 seconds and frames of 0.5, four updates reach 2.0 and
    // the fifth ends the cooldown.
    if (currentTime < cooldownTime) {
        currentTime += engine::Time::deltaTime();
        return;
    }
    currentTime = 0;
    cooldownWorking = false;
}

void BlindingSpot::OnDisable() {
    if (entered) Exit();
    onDisabled.Raise(this);
}

}  // namespace tavlin
