#pragma once
// The stored key bindings, the settings value "InputData": compact JSON
//   {"joystickBindings":[],"keyboardBindings":[{"t1":<game key>,"t2":<key code>},...]}
// Pad tables are never stored (the list is always written empty and ignored when read).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/input/key_binding.h"

namespace tavlin {

struct InputDataSerialization {
    std::vector<KeyBindingTouple> keyboardBindings;

    // The record of a keyboard table, pairs in the table's order.
    static std::string Write(const KeyboardBindings& table);

    // Reads a stored record. Text that is not such a record (bad JSON, not an object, a list
    // that is not a list) gives nothing and `error` says why. In a record, pairs with a 0 game
    // key or key code are dropped, and a pair that is not two whole numbers is dropped with a
    // line in `skipped`; the player's other pairs are kept.
    static std::optional<InputDataSerialization> Read(std::string_view text, std::string& error,
                                                      std::vector<std::string>& skipped);
};

}  // namespace tavlin
