#include "game/enemies/blinding_spot.h"

#include "engine/core/time.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_senses.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {
void SpotTell(BlindingSpot& spot, InteractionEventArguments::EventType type) {
    auto* enemy = spot.GetComponentInParent<EnemyController>();
    if (enemy && enemy->senses) enemy->senses->CallSafeInteraction(&spot, {type, spot.gameObject()});
}
}  // namespace

bool BlindingSpot::coolingDown() const { return engine::Time::time() < cooldownUntil_; }

void BlindingSpot::Enter() {
    SpotTell(*this, InteractionEventArguments::EventType::Glinted);
    if (coolingDown() || entered_) return;
    entered_ = true;
    if (GameplayAction* a = onEnter.get()) a->Action(gameObject());
}

void BlindingSpot::Exit() {
    SpotTell(*this, InteractionEventArguments::EventType::GlintedEnd);
    entered_ = false;
    if (coolingDown()) return;
    if (GameplayAction* a = onExit.get()) a->Action(gameObject());
    cooldownUntil_ = engine::Time::time() + kCooldown;
}

void BlindingSpot::OnDisable() { onDisabled.Raise(this); }

}  // namespace tavlin
