/*
 * Gives each game key its printable name, looked up by number.
 */
#include "game/input/game_key_types.h"

#include <array>

namespace tavlin {

std::string_view GameKeyTypesName(GameKeyTypes key) {
    // The order must follow the enum numbers: Action is 7, so "Action" stands at index 7. A new
    // key needs its name at the matching place.
    static constexpr std::array<std::string_view, kGameKeyTypesCount> kNames = {
        "None",     "Up",        "Down",          "Left",    "Right",         "Aim",
        "ChangeMove", "Action",  "Exchange",      "Steal",   "Switch",        "SpecialAction",
        "Back",     "Start",     "Cancel",        "Light",   "HoldTouch",     "Tap",
        "TapMobileAction", "HoldObjectTouch", "Disguise", "SpecialShoot", "AimMirror",
    };
    int i = ToInt(key);
    return IsGameKeyTypes(i) ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace tavlin
