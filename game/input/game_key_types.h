#pragma once
// The one vocabulary of input across keyboard, pads, touch buttons, prompts and minigames.
// Stored and compared as a 32-bit integer, so the numbers are part of saved bindings.
#include <cstdint>
#include <string_view>

namespace tavlin {

enum class GameKeyTypes : int32_t {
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
    Light = 15,
    HoldTouch = 16,
    Tap = 17,
    TapMobileAction = 18,
    HoldObjectTouch = 19,
    Disguise = 20,
    SpecialShoot = 21,
    AimMirror = 22,
};

// Number of game keys; values 0 to kGameKeyTypesCount - 1 name a key.
inline constexpr int kGameKeyTypesCount = 23;

constexpr bool IsGameKeyTypes(int64_t value) { return value >= 0 && value < kGameKeyTypesCount; }
constexpr int ToInt(GameKeyTypes key) { return static_cast<int>(key); }

// The enumeration name ("Action"); empty for a value outside it.
std::string_view GameKeyTypesName(GameKeyTypes key);

}  // namespace tavlin
