/*
 * Plays a hide spot's record tagged "open", after the common start sequence has finished and the
 * readiness gate has stopped holding.
 */
#include "game/characters/animations_kinds.h"

#include "game/core/readiness_gate.h"

namespace tavlin {

void HideSpotAnimations::Start() { StartRoutine(OpenWhenReady()); }

engine::Routine HideSpotAnimations::OpenWhenReady() {
    co_await StartSequence();
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    AnimationsContainer* c = container.get();
    SetAnimation(c ? c->FindByTag("open") : nullptr);
}

}  // namespace tavlin
