#pragma once
// Key numbers of the device layer. They are the classic SDL 1.2 key symbols, because stored key
// bindings ("InputData") already hold these numbers; mouse buttons and pad buttons follow on
// from the keyboard range so that one number addresses any button of any device.
#include <optional>
#include <string_view>

namespace engine {

inline constexpr int kMaxPads = 8;             // pad slots addressable by key number (1..8)
inline constexpr int kPadButtonCount = 20;     // buttons per pad addressable by key number
inline constexpr int kMouseButtonCount = 7;    // Mouse0..Mouse6
inline constexpr int kFirstMouseKey = 323;
inline constexpr int kFirstAnyPadKey = 330;    // button b of whichever pad: 330 + b
inline constexpr int kFirstPadKey = 350;       // button b of pad i (from 1): 350 + 20 (i - 1) + b
inline constexpr int kKeyCodeCount = kFirstPadKey + kMaxPads * kPadButtonCount;  // 510

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Exclaim = 33,
    DoubleQuote = 34,
    Hash = 35,
    Dollar = 36,
    Percent = 37,
    Ampersand = 38,
    Quote = 39,
    LeftParen = 40,
    RightParen = 41,
    Asterisk = 42,
    Plus = 43,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Colon = 58,
    Semicolon = 59,
    Less = 60,
    Equals = 61,
    Greater = 62,
    Question = 63,
    At = 64,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    Caret = 94,
    Underscore = 95,
    BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftCurlyBracket = 123,
    Pipe = 124,
    RightCurlyBracket = 125,
    Tilde = 126,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    KeypadEquals = 272,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    Numlock = 300,
    CapsLock = 301,
    ScrollLock = 302,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    RightCommand = 309,
    LeftCommand = 310,
    LeftWindows = 311,
    RightWindows = 312,
    AltGr = 313,
    Help = 315,
    Print = 316,
    SysReq = 317,
    Break = 318,
    Menu = 319,
    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    // Button b of whichever pad: JoystickButton0 + b. Pad-specific buttons have no enumerators;
    // use JoystickButtonKey.
    JoystickButton0 = 330,
    Joystick1Button0 = 350,
};

constexpr int ToInt(KeyCode key) { return static_cast<int>(key); }

// Key number of button `button` (0..19) of pad `padNumber` (1..8), or None when out of range.
constexpr int JoystickButtonKey(int padNumber, int button) {
    if (padNumber < 1 || padNumber > kMaxPads || button < 0 || button >= kPadButtonCount) return 0;
    return kFirstPadKey + kPadButtonCount * (padNumber - 1) + button;
}

// Key number of button `button` of any pad, or None when out of range.
constexpr int AnyJoystickButtonKey(int button) {
    return button < 0 || button >= kPadButtonCount ? 0 : kFirstAnyPadKey + button;
}

// The key's enumeration name ("Space", "UpArrow", "Joystick2Button5"); empty for a number that
// names no key.
std::string_view KeyCodeName(int key);

// The key named by its enumeration name, or by a device name of the form "joystick button B",
// "joystick N button B" or "mouse B"; nullopt for an unknown name.
std::optional<int> KeyCodeFromName(std::string_view name);

}  // namespace engine
