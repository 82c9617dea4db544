#include "game/characters/character_message.h"

#include "game/tavlin_game.h"
#include "game/hud/sprite_canvas_enabler.h"

namespace tavlin {

void CharacterMessage::Start() { StartRoutine(FindPool()); }

engine::Routine CharacterMessage::FindPool() {
    while (TavlinGame::notInitReady()) co_await engine::WaitForNextFrame{};
    sce = engine::FindObjectOfType<SpriteCanvasEnabler>();
}

}  // namespace tavlin
