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

    // Reads a stored record. Pairs with a 0 game key or key code are dropped. Text that is not
    // such a record -- bad JSON, a wrong type, a game key or key code that does not exist --
    // gives nothing and `error` says why; none of it is taken.
    static std::optional<InputDataSerialization> Read(std::string_view text, std::string& error);
};

}  // namespace tavlin
