#pragma once
// Prompt kinds: which key picture a prompt shows. 1 to 14 have the numbers of the game keys of
// the same name.
#include <cstdint>

#include "game/input/game_key_types.h"

namespace tavlin {

enum class GameKeySprites : int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    Aim = 5,
    ChangeMove = 6,
    Action = 7,
    Exchange = 8,
    Steal = 9,
    Switch = 10,
    SpecialAction = 11,
    Back = 12,
    Start = 13,
    Cancel = 14,
    TransportUp = 15,
    TransportDown = 16,
    TransportLeft = 17,
    TransportRight = 18,
    AnyMovement = 19,
    Light = 20,
    Hold = 21,
};

// The game key with the same number for the kinds 1 to 14, else None.
constexpr GameKeyTypes GetKeyByGameKeySprite(GameKeySprites kind) {
    int n = static_cast<int>(kind);
    return n >= 1 && n <= 14 ? static_cast<GameKeyTypes>(n) : GameKeyTypes::None;
}

}  // namespace tavlin
