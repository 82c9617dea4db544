/*
 * Waits frame by frame in a routine until both readiness gates open, then tints the skeleton once.
 */
#include "game/characters/skeleton_shade.h"

#include "engine/animation/skeleton_animation.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void Skeleton_Shade::Start() { StartRoutine(ShadeWhenReady()); }

engine::Routine Skeleton_Shade::ShadeWhenReady() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    // Checked after the waits, since the reference may have emptied meanwhile. Alpha keeps its
    // value.
    if (!skeleton) co_return;
    if (engine::Skeleton* s = skeleton->skeleton()) {
        s->r = shadeFactor;
        s->g = shadeFactor;
        s->b = shadeFactor;
    }
}

}  // namespace tavlin
