/*
 * Maps key numbers to names and back through one shared table of strings, built on first use and
 * indexed by key number. Number to name is a bounds check and a lookup. Name to number first tries
 * the spelled-out device forms, which are parsed and turned into numbers by arithmetic, then scans
 * the table for an exact match. An empty table entry marks a number that names no key, and both
 * directions rely on that.
 */
#include "engine/input/key_code.h"

#include <array>
#include <charconv>
#include <string>

namespace engine {
namespace {

struct NamedKey {
    int code;
    std::string_view name;
};

// Keys whose names are not a run of numbered keys.
constexpr NamedKey kNamedKeys[] = {
    {8, "Backspace"}, {9, "Tab"}, {12, "Clear"}, {13, "Return"}, {19, "Pause"}, {27, "Escape"},
    {32, "Space"}, {33, "Exclaim"}, {34, "DoubleQuote"}, {35, "Hash"}, {36, "Dollar"},
    {37, "Percent"}, {38, "Ampersand"}, {39, "Quote"}, {40, "LeftParen"}, {41, "RightParen"},
    {42, "Asterisk"}, {43, "Plus"}, {44, "Comma"}, {45, "Minus"}, {46, "Period"}, {47, "Slash"},
    {58, "Colon"}, {59, "Semicolon"}, {60, "Less"}, {61, "Equals"}, {62, "Greater"},
    {63, "Question"}, {64, "At"}, {91, "LeftBracket"}, {92, "Backslash"}, {93, "RightBracket"},
    {94, "Caret"}, {95, "Underscore"}, {96, "BackQuote"}, {123, "LeftCurlyBracket"},
    {124, "Pipe"}, {125, "RightCurlyBracket"}, {126, "Tilde"}, {127, "Delete"},
    {266, "KeypadPeriod"}, {267, "KeypadDivide"}, {268, "KeypadMultiply"}, {269, "KeypadMinus"},
    {270, "KeypadPlus"}, {271, "KeypadEnter"}, {272, "KeypadEquals"}, {273, "UpArrow"},
    {274, "DownArrow"}, {275, "RightArrow"}, {276, "LeftArrow"}, {277, "Insert"}, {278, "Home"},
    {279, "End"}, {280, "PageUp"}, {281, "PageDown"}, {300, "Numlock"}, {301, "CapsLock"},
    {302, "ScrollLock"}, {303, "RightShift"}, {304, "LeftShift"}, {305, "RightControl"},
    {306, "LeftControl"}, {307, "RightAlt"}, {308, "LeftAlt"}, {309, "RightCommand"},
    {310, "LeftCommand"}, {311, "LeftWindows"}, {312, "RightWindows"}, {313, "AltGr"},
    {315, "Help"}, {316, "Print"}, {317, "SysReq"}, {318, "Break"}, {319, "Menu"},
};

using NameTable = std::array<std::string, kKeyCodeCount>;

// Starts from all-empty strings and fills in the named keys and the numbered runs. Gaps such as
// 1..7 are never written, so they stay empty and count as no key.
NameTable BuildNames() {
    NameTable names;
    names[0] = "None";
    for (const auto& k : kNamedKeys) names[k.code] = k.name;
    for (int d = 0; d < 10; ++d) {
        names[48 + d] = "Alpha" + std::to_string(d);
        names[256 + d] = "Keypad" + std::to_string(d);
    }
    // Letter keys carry the numbers of the lower-case characters but upper-case names: c = 2 fills
    // entry 99 with "C".
    for (int c = 0; c < 26; ++c) names[97 + c] = std::string(1, static_cast<char>('A' + c));
    for (int f = 0; f < 15; ++f) names[282 + f] = "F" + std::to_string(f + 1);
    for (int m = 0; m < kMouseButtonCount; ++m) names[kFirstMouseKey + m] = "Mouse" + std::to_string(m);
    for (int b = 0; b < kPadButtonCount; ++b) {
        names[kFirstAnyPadKey + b] = "JoystickButton" + std::to_string(b);
        // Pads count from 1 here, as in JoystickButtonKey: pad 2, button 5 is 350 + 20 + 5 = 375,
        // "Joystick2Button5".
        for (int pad = 1; pad <= kMaxPads; ++pad)
            names[JoystickButtonKey(pad, b)] =
                "Joystick" + std::to_string(pad) + "Button" + std::to_string(b);
    }
    return names;
}

const NameTable& Names() {
    // The table lives until program exit and is never modified, so the views KeyCodeName hands out
    // stay valid.
    static const NameTable names = BuildNames();
    return names;
}

// Reads a decimal number at the front of `text` and drops it; nullopt when there is none.
std::optional<int> TakeNumber(std::string_view& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a leading minus sign, so callers must check for negative values themselves.
    // A number too large for int sets ec and is treated like a missing one, with the text left
    // untouched.
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// "joystick button B", "joystick N button B", "mouse B".
std::optional<int> DeviceKeyFromName(std::string_view name) {
    if (TakePrefix(name, "mouse ")) {
        auto b = TakeNumber(name);
        // Text left over after the number makes the whole name invalid, so "mouse 2x" is not read
        // as "mouse 2".
        if (!b || !name.empty() || *b < 0 || *b >= kMouseButtonCount) return std::nullopt;
        return kFirstMouseKey + *b;
    }
    if (!TakePrefix(name, "joystick ")) return std::nullopt;
    // 0 stands for any pad. The range check below refuses a written 0, so "joystick 0 button 3"
    // does not slip through as the any-pad form.
    int pad = 0;
    if (!TakePrefix(name, "button ")) {
        auto n = TakeNumber(name);
        if (!n || !TakePrefix(name, " button ")) return std::nullopt;
        pad = *n;
        if (pad < 1 || pad > kMaxPads) return std::nullopt;
    }
    auto b = TakeNumber(name);
    if (!b || !name.empty() || *b < 0 || *b >= kPadButtonCount) return std::nullopt;
    // "joystick button 5" gives 335, "joystick 2 button 5" gives 375.
    return pad == 0 ? AnyJoystickButtonKey(*b) : JoystickButtonKey(pad, *b);
}

}  // namespace

std::string_view KeyCodeName(int key) {
    if (key < 0 || key >= kKeyCodeCount) return {};
    return Names()[static_cast<size_t>(key)];
}

std::optional<int> KeyCodeFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (auto device = DeviceKeyFromName(name)) return device;
    const auto& names = Names();
    // The match is case-sensitive. "None" is found too and returns 0, so a caller that needs a
    // real key must also refuse 0.
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace engine
