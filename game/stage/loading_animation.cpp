/*
 * Starts the listed skeleton graphics looping on their starting animations, and logs a message on
 * each update while a stage is loading.
 */
#include "game/stage/loading_animation.h"

#include "engine/core/log.h"
#include "game/stage/stage_loader.h"

namespace tavlin {

void LoadingAnimation::Start() {
    for (auto& ref : animations) {
        engine::SkeletonGraphic* g = ref.get();
        if (!g) continue;
        g->startingLoop = true;
        // A graphic without a state or a starting animation gets just the loop flag.
        if (g->state() && !g->startingAnimation.empty()) g->state()->SetAnimation(0, g->startingAnimation, true);
    }
}

void LoadingAnimation::Update() {
    if (StageLoader::isLoading()) engine::Log::Info("UpdateNotLocked!");
}

}  // namespace tavlin
