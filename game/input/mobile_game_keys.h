#pragma once
// The touch layer's logical key states: DOWN, HOLD or UP per game key, for the gesture keys
// that no keyboard key makes (Tap, HoldTouch, TapMobileAction, HoldObjectTouch). A key absent
// from the table is in no state. Fixed-size: stepping it allocates nothing.
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "game/input/game_key_types.h"

namespace tavlin {

enum class MobileGameKeyStatus : int32_t { DOWN = 0, HOLD = 1, UP = 2 };

struct MobileGameKey {
    GameKeyTypes gameKeyType = GameKeyTypes::None;
    MobileGameKeyStatus gameKeyStatus = MobileGameKeyStatus::DOWN;
};

class MobileGameKeys {
public:
    std::optional<MobileGameKeyStatus> StatusOf(GameKeyTypes key) const;
    bool Has(GameKeyTypes key) const { return StatusOf(key).has_value(); }
    bool Is(GameKeyTypes key, MobileGameKeyStatus status) const { return StatusOf(key) == status; }

    // Start of a touch step: keys in UP leave, and nothing counts as made in this step yet.
    void BeginStep();
    // absent -> DOWN; DOWN -> HOLD; HOLD and UP stay. A DOWN made in this same step stays DOWN,
    // so the poll sees every DOWN even when two fingers press in one step.
    void Press(GameKeyTypes key);
    // absent -> DOWN; present -> HOLD (a DOWN of this step stays DOWN).
    void Hold(GameKeyTypes key);
    // present -> UP.
    void Release(GameKeyTypes key);
    // absent -> UP, with no DOWN or HOLD before it.
    void AddUp(GameKeyTypes key);
    void Clear();

private:
    static bool Valid(GameKeyTypes key) { return IsGameKeyTypes(ToInt(key)); }
    void Set(GameKeyTypes key, MobileGameKeyStatus status);

    std::array<std::optional<MobileGameKeyStatus>, kGameKeyTypesCount> states_{};
    std::bitset<kGameKeyTypesCount> downThisStep_;
};

}  // namespace tavlin
