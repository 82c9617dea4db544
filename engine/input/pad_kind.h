#pragma once
// The family of a game pad, which decides its button layout and the prompts the game shows.
#include <string_view>

namespace engine {

enum class PadKind { None, Xbox, PS, Steam, Other };

// A guess from the controller's name, for pads the controller database does not know:
// "xbox" -> Xbox; PlayStation names ("wireless controller", "ps3/4/5", "dualshock",
// "dualsense", "playstation") -> PS; "steam" -> Steam; an empty name -> None; else Other.
PadKind PadKindFromName(std::string_view name);

// "xbox", "ps", "steam", "other", "none".
std::string_view PadKindName(PadKind kind);

}  // namespace engine
