/*
 * Pins the numbers behind the key codes and the names that go with them, in both directions. One
 * table drives the round trip between number and name, and further cases check the arithmetic for
 * pad buttons and the spaced device names such as "mouse 1". Failure looks different by function:
 * the button functions give 0, a number without a key gives an empty name, and an unknown name
 * gives nullopt.
 */
#include "engine/input/key_code.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct KeyCase {
    KeyCode key;
    int number;
    const char* name;
};

// The numbers stored key bindings already hold; they must never move.
const KeyCase kKeys[] = {
    {KeyCode::Backspace, 8, "Backspace"},     {KeyCode::Return, 13, "Return"},
    {KeyCode::Escape, 27, "Escape"},          {KeyCode::Space, 32, "Space"},
    {KeyCode::Alpha0, 48, "Alpha0"},          {KeyCode::Alpha7, 55, "Alpha7"},
    {KeyCode::At, 64, "At"},                  {KeyCode::A, 97, "A"},
    {KeyCode::N, 110, "N"},                   {KeyCode::Z, 122, "Z"},
    {KeyCode::UpArrow, 273, "UpArrow"},       {KeyCode::DownArrow, 274, "DownArrow"},
    {KeyCode::RightArrow, 275, "RightArrow"}, {KeyCode::LeftArrow, 276, "LeftArrow"},
    {KeyCode::F1, 282, "F1"},                 {KeyCode::F5, 286, "F5"},
    {KeyCode::F8, 289, "F8"},                 {KeyCode::F12, 293, "F12"},
    {KeyCode::RightShift, 303, "RightShift"}, {KeyCode::LeftShift, 304, "LeftShift"},
    {KeyCode::RightControl, 305, "RightControl"}, {KeyCode::LeftControl, 306, "LeftControl"},
    {KeyCode::Mouse0, 323, "Mouse0"},         {KeyCode::JoystickButton0, 330, "JoystickButton0"},
    {KeyCode::Joystick1Button0, 350, "Joystick1Button0"},
};

TEST(KeyCodeTest, NumbersAndNamesAreTheClassicOnes) {
    for (const auto& c : kKeys) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToInt(c.key), c.number);
        EXPECT_EQ(KeyCodeName(c.number), c.name);
        EXPECT_EQ(KeyCodeFromName(c.name), c.number);
    }
}

TEST(KeyCodeTest, PadButtonsFollowTheFormula) {
    // Pads count from 1 and own 20 numbers each from 350 on: pad 2, button 5 is 350 + 20 + 5 =
    // 375. Pad 8, button 19 is 350 + 140 + 19 = 509, the last number below kKeyCodeCount.
    EXPECT_EQ(JoystickButtonKey(1, 0), 350);
    EXPECT_EQ(JoystickButtonKey(1, 19), 369);
    EXPECT_EQ(JoystickButtonKey(2, 5), 375);
    EXPECT_EQ(JoystickButtonKey(8, 19), kKeyCodeCount - 1);
    EXPECT_EQ(AnyJoystickButtonKey(13), 343);
    EXPECT_EQ(JoystickButtonKey(0, 1), 0);
    EXPECT_EQ(JoystickButtonKey(9, 1), 0);
    EXPECT_EQ(JoystickButtonKey(1, 20), 0);
    EXPECT_EQ(AnyJoystickButtonKey(-1), 0);
    EXPECT_EQ(KeyCodeName(375), "Joystick2Button5");
}

TEST(KeyCodeTest, DeviceNames) {
    EXPECT_EQ(KeyCodeFromName("joystick 1 button 3"), 353);
    EXPECT_EQ(KeyCodeFromName("joystick 4 button 19"), JoystickButtonKey(4, 19));
    EXPECT_EQ(KeyCodeFromName("joystick button 13"), 343);
    EXPECT_EQ(KeyCodeFromName("mouse 1"), 324);
    // Matching is exact, so a trailing space or a lower-case "space" finds nothing. "mouse 7"
    // needs a range check: 323 + 7 would be 330, which is JoystickButton0.
    for (const char* bad : {"joystick 0 button 1", "joystick 9 button 1", "joystick 1 button 20",
                            "joystick 1 button", "joystick button -1", "joystick 1 button 3 ", "mouse 7", "",
                            "space", "Joystick9Button0"})
        EXPECT_EQ(KeyCodeFromName(bad), std::nullopt) << bad;
}

TEST(KeyCodeTest, NumbersWithoutAKeyHaveNoName) {
    // -1 and kKeyCodeCount lie just outside the range; the others are gaps inside it.
    for (int n : {-1, 1, 128, 255, 297, 314, 320, kKeyCodeCount}) EXPECT_EQ(KeyCodeName(n), "") << n;
}

}  // namespace
}  // namespace engine
