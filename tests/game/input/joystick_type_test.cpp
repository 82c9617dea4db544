/*
 * Checks how a pad's reported name and the device layer's family turn into a JoystickType. One
 * parameterized suite hands names straight to the name rule through its two entry points, which
 * must agree. The other connects a pad, runs one input update so the slot is filled, and reads the
 * family back by slot number. The last test covers a slot whose pad has left.
 */
#include "game/input/joystick_type.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/input/input_fixture.h"
#include "tests/param_names.h"

namespace tavlin::test {
namespace {

using ::test_params::PrintTo;

using T = JoystickType;

struct NameCase {
    const char* name;
    const char* padName;
    T type;
};

class PadFamilyByName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PadFamilyByName, FollowsTheNameRule) {
    EXPECT_EQ(GetJoystickTypeFromName(GetParam().padName), GetParam().type);
    EXPECT_EQ(InputManager::GetJoystickTypeFromName(GetParam().padName), GetParam().type);
}

// PS needs the whole name to match, in either case: "wireless controller" gives PS, but "Wireless
// Controller 2" falls to XBOX like the other non-empty names here.
INSTANTIATE_TEST_SUITE_P(
    Names, PadFamilyByName,
    ::testing::Values(NameCase{"Empty", "", T::NONE}, NameCase{"XboxWireless", "Xbox Wireless Controller", T::XBOX},
                      NameCase{"XboxUpperCase", "Controller (XBOX 360 For Windows)", T::XBOX},
                      NameCase{"WirelessController", "Wireless Controller", T::PS},
                      NameCase{"WirelessControllerLowerCase", "wireless controller", T::PS},
                      NameCase{"WirelessControllerWithMore", "Wireless Controller 2", T::XBOX},
                      NameCase{"SdlPs4NameAlone", "PS4 Controller", T::XBOX},
                      NameCase{"Steam", "Steam Controller", T::XBOX}, NameCase{"Other", "USB Gamepad", T::XBOX}),
    [](const auto& info) { return std::string(info.param.name); });

// In a slot, the device layer's family decides where it knows one; the name rule places the
// rest.
struct SlotCase {
    const char* name;
    const char* padName;
    engine::PadKind kind;  // None: guessed from the name by the device layer
    T type;
};

class PadFamilyInSlot : public InputTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(PadFamilyInSlot, PrefersTheDeviceLayersFamily) {
    const SlotCase& c = GetParam();
    // Slot 1 is used so that slot 0 exists but stays empty, while index 2 lies past the end.
    devices->ConnectPad(1, c.padName, c.kind);
    engine::Input::Update(0.1f);
    EXPECT_EQ(JoystickTypeOfPad(1), c.type);
    EXPECT_EQ(JoystickTypeOfPad(0), T::NONE) << "an empty slot";
    EXPECT_EQ(JoystickTypeOfPad(2), T::NONE) << "no such slot";
}

// "PS4 Controller" is XBOX by the name rule but PS here, because the device layer's guess comes
// first. Kind Other names no family, so "Wireless Controller" reaches the name rule.
INSTANTIATE_TEST_SUITE_P(
    Slots, PadFamilyInSlot,
    ::testing::Values(SlotCase{"SdlPs4", "PS4 Controller", engine::PadKind::None, T::PS},
                      SlotCase{"SdlDualSense", "DualSense Wireless Controller", engine::PadKind::PS, T::PS},
                      SlotCase{"XboxKind", "Controller", engine::PadKind::Xbox, T::XBOX},
                      SlotCase{"UnknownPadByName", "Wireless Controller", engine::PadKind::Other, T::PS},
                      SlotCase{"SteamPad", "Steam Controller", engine::PadKind::Steam, T::XBOX},
                      SlotCase{"OtherPad", "USB Gamepad", engine::PadKind::Other, T::XBOX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, ADisconnectedPadHasNoFamily) {
    devices->ConnectPad(0, "Xbox Wireless Controller");
    engine::Input::Update(0.1f);
    devices->DisconnectPad(0);
    engine::Input::Update(0.1f);
    // The slot outlives its pad, so NONE must come from an empty slot and not from a bad index.
    EXPECT_EQ(engine::Input::GetJoystickNames().size(), 1u);
    EXPECT_EQ(JoystickTypeOfPad(0), T::NONE);
}

}  // namespace
}  // namespace tavlin::test
