#include "game/characters/animations_kinds.h"

#include "game/tavlin_game.h"

namespace tavlin {

void HideSpotAnimations::Start() { StartRoutine(OpenWhenReady()); }

engine::Routine HideSpotAnimations::OpenWhenReady() {
    co_await StartSequence();
    while (TavlinGame::notInitReady()) co_await engine::WaitForNextFrame{};
    AnimationsContainer* c = container.get();
    SetAnimation(c ? c->FindByTag("open") : nullptr);
}

}  // namespace tavlin
