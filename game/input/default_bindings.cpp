/*
 * Builds the default key tables. The keyboard table is refilled from a list of key and code pairs,
 * while the pad tables share MakeTable, which enters the four stick directions and then the
 * family's own entries. A pad entry is stored at the index of its game key, so each key has one
 * slot, and a second entry for the same key would replace the first. Several game keys may still
 * share one physical button.
 */
#include "game/input/default_bindings.h"

#include <initializer_list>

#include "engine/input/key_code.h"

namespace tavlin {
namespace {

using K = GameKeyTypes;

// One row of a pad table without its pad index, which MakeTable adds. The number is an axis or a
// button depending on isAxis, so axis 0 and button 0 are different inputs.
struct PadEntry {
    K key;
    bool isAxis;
    int number;
    bool positive;  // buttons are made positive
};

constexpr PadEntry Axis(K key, int axis, bool positive) { return {key, true, axis, positive}; }
constexpr PadEntry Button(K key, int button) { return {key, false, button, true}; }

InputDictionary::Table MakeTable(int padIndex, std::initializer_list<PadEntry> rest) {
    InputDictionary::Table table;
    auto add = [&](const PadEntry& e) {
        table[static_cast<size_t>(ToInt(e.key))] =
            Binding::CreateJoystickBind(e.key, padIndex, e.number, e.isAxis, e.positive);
    };
    // Opposite directions share an axis and differ only in the sign they accept: Left is the
    // negative side of axis 0 and Right the positive. On axis 1, Up is the positive side.
    for (const PadEntry& e : {Axis(K::Left, 0, false), Axis(K::Right, 0, true), Axis(K::Up, 1, true),
                              Axis(K::Down, 1, false)})
        add(e);
    for (const PadEntry& e : rest) add(e);
    return table;
}

}  // namespace

// Clearing first means that bindings already in the table do not survive the call. Action and
// Steal both start on Space.
void FillDefaultKeyboardBindings(KeyboardBindings& table) {
    using engine::KeyCode;
    table.Clear();
    const std::pair<K, KeyCode> defaults[] = {
        {K::Left, KeyCode::LeftArrow},     {K::Right, KeyCode::RightArrow}, {K::Up, KeyCode::UpArrow},
        {K::Down, KeyCode::DownArrow},     {K::ChangeMove, KeyCode::Z},     {K::Action, KeyCode::Space},
        {K::Steal, KeyCode::Space},        {K::Switch, KeyCode::X},         {K::SpecialAction, KeyCode::LeftShift},
        {K::Aim, KeyCode::LeftControl},    {K::Light, KeyCode::C},          {K::Exchange, KeyCode::A},
        {K::Start, KeyCode::Return},       {K::Back, KeyCode::Escape},      {K::Disguise, KeyCode::RightShift},
    };
    for (const auto& [key, code] : defaults) table.Set(key, engine::ToInt(code));
}

InputDictionary::Table XboxAndroidPadTable(int padIndex) {
    // Action, HoldTouch and Steal share button 0, so one press can serve all three. Aim and
    // Exchange are read from axes.
    return MakeTable(padIndex, {Axis(K::Aim, 12, true), Button(K::SpecialAction, 1), Button(K::Action, 0),
                                Button(K::HoldTouch, 0), Axis(K::Exchange, 9, true), Button(K::Steal, 0),
                                Button(K::Light, 4), Button(K::Switch, 5), Button(K::ChangeMove, 3),
                                Button(K::Back, 6), Button(K::Start, 7)});
}

InputDictionary::Table XboxDesktopPadTable(int padIndex) {
    // Differs from the Android table only in Aim, which is the negative side of axis 10 here
    // instead of the positive side of axis 12.
    return MakeTable(padIndex, {Axis(K::Aim, 10, false), Button(K::SpecialAction, 1), Button(K::Action, 0),
                                Button(K::HoldTouch, 0), Axis(K::Exchange, 9, true), Button(K::Steal, 0),
                                Button(K::Light, 4), Button(K::Switch, 5), Button(K::ChangeMove, 3),
                                Button(K::Back, 6), Button(K::Start, 7)});
}

InputDictionary::Table XboxIOSPadTable(int padIndex) {
    // Aim is a button here, which leaves Exchange as the one axis beyond the stick. Action,
    // HoldTouch and Steal share button 14.
    return MakeTable(padIndex, {Button(K::Aim, 11), Button(K::SpecialAction, 13), Button(K::Action, 14),
                                Button(K::HoldTouch, 14), Axis(K::Exchange, 17, true), Button(K::Steal, 14),
                                Button(K::Light, 8), Button(K::Switch, 9), Button(K::ChangeMove, 12),
                                Button(K::Back, 18), Button(K::Start, 19)});
}

InputDictionary::Table PSPadTable(int padIndex) {
    // Aim and Exchange are both buttons in this family, so the stick directions are the only axes.
    return MakeTable(padIndex, {Button(K::Switch, 5), Button(K::Aim, 7), Button(K::Exchange, 4),
                                Button(K::SpecialAction, 2), Button(K::ChangeMove, 3), Button(K::Back, 8),
                                Button(K::Start, 9), Button(K::Action, 1), Button(K::Steal, 1),
                                Button(K::Light, 4)});
}

}  // namespace tavlin
