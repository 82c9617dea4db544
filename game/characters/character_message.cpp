/*
 * Start launches a routine that checks the readiness gate each frame, then searches the scene once
 * for the pool.
 */
#include "game/characters/character_message.h"

#include "game/core/readiness_gate.h"
#include "game/hud/sprite_canvas_enabler.h"

namespace tavlin {

void CharacterMessage::Start() { StartRoutine(FindPool()); }

engine::Routine CharacterMessage::FindPool() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    sce = engine::FindObjectOfType<SpriteCanvasEnabler>();
}

}  // namespace tavlin
