#pragma once
// The binding records: a pad binding (`Binding`), one pad's table (`InputDictionary`), a stored
// keyboard pair (`KeyBindingTouple`) and the keyboard table itself (`KeyboardBindings`).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/input/game_key_types.h"
#include "game/input/joystick_type.h"

namespace tavlin {

// One pad binding: an axis in one direction, or a button.
struct Binding {
    int axisNumber = -1;
    GameKeyTypes bindAction = GameKeyTypes::None;
    int buttonNumber = -1;
    bool downLastFrame = false;  // edge memory of the press and release tests
    bool isBindAxis = false;
    int joystickNumber = -1;     // pad index in the device layer's list
    bool positiveAxis = false;   // axis direction; for a button the sign it gives as an axis
    float sleep = 0.1f;          // dead zone of an axis used as a button

    // Nothing when the pad index or the number is negative.
    static std::optional<Binding> CreateJoystickBind(GameKeyTypes key, int padIndex, int number, bool isAxis,
                                                     bool positive);
};

// A stored keyboard pair {game key, key code}.
struct KeyBindingTouple {
    GameKeyTypes t1 = GameKeyTypes::None;
    int t2 = 0;
    bool operator==(const KeyBindingTouple&) const = default;
};

// One pad's bindings. Only `inputDictionary` is used at run time; it is absent until a
// default table is applied.
struct InputDictionary {
    using Table = std::array<std::optional<Binding>, kGameKeyTypesCount>;

    int joyId = 0;
    std::string joyName;
    std::vector<KeyBindingTouple> _dict;
    std::optional<Table> inputDictionary;
    // The family the table was made for, so a pad of another family that takes over the slot
    // gets its own table.
    JoystickType tableFamily = JoystickType::NONE;

    Binding* Find(GameKeyTypes key);
};

// The keyboard table: game key to key code, iterated in the order keys were first added (the
// stored record keeps that order).
class KeyboardBindings {
public:
    const std::vector<KeyBindingTouple>& entries() const { return entries_; }
    // The key code bound to the game key, or nothing.
    std::optional<int> Get(GameKeyTypes key) const;
    // Rebinds an existing entry in place, or appends the game key.
    void Set(GameKeyTypes key, int keyCode);
    // The first game key bound to the key code, or None.
    GameKeyTypes FindKeyFor(int keyCode) const;
    void Clear() { entries_.clear(); }
    bool operator==(const KeyboardBindings&) const = default;

private:
    std::vector<KeyBindingTouple> entries_;
};

}  // namespace tavlin
