#pragma once
// InputKeyData: the bindings of the game keys to keyboard keys and, per pad, to pad axes and
// buttons, and the key tests the device polls make. Every test also takes the touch layer: a
// game key counts when the touch layer holds its bound key code as a virtual key, or reports
// the matching state (DOWN, HOLD, UP) for the game key itself.
//
// The keyboard table is stored under "InputData" (InputDataSerialization). A stored text that
// cannot be taken is logged and left as it is, with the defaults in use, until the player
// changes a binding and the table is stored again.
#include <optional>
#include <string_view>
#include <vector>

#include "game/input/key_binding.h"

namespace tavlin {

class InputKeyData {
public:
    static constexpr const char* PLAYER_PREFS_KEY = "InputData";

    // Pad tables by pad index (the index in the device layer's list of pad names).
    std::vector<InputDictionary> joystickBindings;
    // The keyboard table; absent until the start-up.
    std::optional<KeyboardBindings> keyBoardBindings;

    // Start-up: the stored table over the defaults, then SpecialAction on Backspace and
    // Disguise on At (what the touch buttons send), then stored again -- unless the stored text
    // was rejected, which is kept as it is.
    void Init();
    // Applies a stored record over the current (or default) table; nothing for empty text.
    // False, logged, and nothing changed for text that is not a record; a pair that is not two
    // whole numbers is logged and skipped, the rest applied.
    bool DeserializeInput(std::string_view text);
    // Writes the keyboard table under "InputData" and flushes the settings.
    void SerializeChangedInput();
    // The default keyboard table (without the start-up's two rebinds).
    void SetDefaultKeyboardBindings();

    // Makes a table for every connected pad that has none (or one made for another family
    // than the pad now in that slot).
    void InitJoysticks();
    void SetDefaultXboxJoystickBindingsAndroid(int padIndex);
    void SetDefaultXboxJoystickBindings(int padIndex);
    void SetDefaultXboxJoystickBindingsIOS(int padIndex);
    void SetDefaultPSJoystickBindings(int padIndex);

    // Keyboard path: held, pressed this frame, released this frame.
    bool GetKeyboardKey(GameKeyTypes key) const;
    bool GetKeyboardKeyDown(GameKeyTypes key) const;
    bool GetKeyboardKeyUp(GameKeyTypes key) const;

    // Pad path. The press and release tests keep edge memory in the binding, so each press
    // and release is reported once, provided the pad is polled every frame.
    bool CheckButton(GameKeyTypes key, int padIndex);
    bool CheckButtonDown(GameKeyTypes key, int padIndex);
    bool CheckButtonUp(GameKeyTypes key, int padIndex);
    float CheckAxis(GameKeyTypes key, int padIndex);

    // A button binding is held with its button; an axis binding while the axis points its
    // way beyond `sleep`.
    static bool GetActionBindIsDown(const Binding& binding);
    // An axis binding gives the axis value beyond 0.2 (either way); a button binding +1 or -1
    // while held.
    static float GetAsAxisValue(const Binding& binding);

    // The key code the keyboard table binds to the game key, or nothing.
    std::optional<int> KeyboardCode(GameKeyTypes key) const;

private:
    Binding* PadBinding(GameKeyTypes key, int padIndex);
    bool PadTableOutdated(int padIndex) const;
    void ApplyPadTable(int padIndex, InputDictionary::Table table, JoystickType family);
};

}  // namespace tavlin
