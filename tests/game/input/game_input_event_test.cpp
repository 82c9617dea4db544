/*
 * Checks the input record GameInputEvent: how its flags answer when asked by game key, and how a
 * record becomes the current one. Make turns a list of flag names into the long constructor call,
 * and that construction also publishes the record through the static GameInputEvent::current().
 * The tests therefore share one static value, and the order in which they build, consume and
 * validate records decides what it holds.
 */
#include "game/input/game_input_event.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include "tests/param_names.h"

namespace tavlin {
namespace {

using ::test_params::PrintTo;

// Positions of the flags in the record's constructor.
enum Flag {
    // The values double as indices into the array in Make, so kFlags has to stay last to size it.
    // The order inside a group varies: Special runs Up, Down, Hold, HoldTouch runs Down, Hold, Up,
    // and the groups from Switch on run Hold, Up, Down.
    SpecialUp, SpecialDown, SpecialHold, ActionUp, ActionDown, ActionHold, HoldTouchDown, HoldTouchHold,
    HoldTouchUp, TapUp, TapDown, TapHold, SwitchHold, SwitchUp, SwitchDown, ExchangeHold, ExchangeUp,
    ExchangeDown, StealHold, StealUp, StealDown, LightHold, LightUp, LightDown, ChangeHold, ChangeUp,
    ChangeDown, StartHold, StartUp, StartDown, DisguiseDown, AnyKey, kFlags
};

// Flags that are not listed stay false, and a repeated flag does no harm. The aim value sits in
// the middle of the constructor's flags, between TapHold and SwitchHold, so moving it would shift
// the flags around it.
GameInputEvent Make(std::initializer_list<Flag> set, engine::Vector2 stick = {}, float aim = 0) {
    std::array<bool, kFlags> f{};
    for (Flag x : set) f[x] = true;
    return GameInputEvent(stick, {}, f[SpecialUp], f[SpecialDown], f[SpecialHold], f[ActionUp], f[ActionDown],
                          f[ActionHold], f[HoldTouchDown], f[HoldTouchHold], f[HoldTouchUp], f[TapUp], f[TapDown],
                          f[TapHold], aim, f[SwitchHold], f[SwitchUp], f[SwitchDown], f[ExchangeHold], f[ExchangeUp],
                          f[ExchangeDown], f[StealHold], f[StealUp], f[StealDown], f[LightHold], f[LightUp],
                          f[LightDown], f[ChangeHold], f[ChangeUp], f[ChangeDown], f[StartHold], f[StartUp],
                          f[StartDown], f[DisguiseDown], f[AnyKey]);
}

struct DownCase {
    const char* name;
    Flag flag;
    GameKeyTypes key;
    bool anyAction;
};

class KeyDown : public ::testing::TestWithParam<DownCase> {};

TEST_P(KeyDown, ReachesItsKeyAndTheActionSummary) {
    const DownCase& c = GetParam();
    GameInputEvent e = Make({c.flag});
    EXPECT_EQ(e.anyActionDown(), c.anyAction);
    // None marks a flag with no key to ask for; such a case checks just the summary and the
    // publishing.
    if (c.key != GameKeyTypes::None) {
        EXPECT_TRUE(e.GetGameInputDown(c.key));
    }
    EXPECT_TRUE(GameInputEvent::current().Equals(e));  // making a record publishes it
}

INSTANTIATE_TEST_SUITE_P(
    Flags, KeyDown,
    ::testing::Values(DownCase{"Special", SpecialDown, GameKeyTypes::SpecialAction, true},
                      DownCase{"Action", ActionDown, GameKeyTypes::Action, true},
                      DownCase{"Switch", SwitchDown, GameKeyTypes::Switch, true},
                      DownCase{"Exchange", ExchangeDown, GameKeyTypes::Exchange, true},
                      DownCase{"Steal", StealDown, GameKeyTypes::Steal, true},
                      DownCase{"Light", LightDown, GameKeyTypes::Light, true},
                      DownCase{"ChangeMove", ChangeDown, GameKeyTypes::ChangeMove, true},
                      DownCase{"Start", StartDown, GameKeyTypes::Start, false},
                      DownCase{"Disguise", DisguiseDown, GameKeyTypes::None, false},
                      DownCase{"Tap", TapDown, GameKeyTypes::None, false},
                      DownCase{"HoldTouch", HoldTouchDown, GameKeyTypes::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameInputEvent, StickDirectionsHoldWhilePushedAndGesturesNeverPress) {
    // Stick x of -1 answers Left but not Right, and an aim of 0.5 answers both Aim and AimMirror.
    // HoldTouch stays false although its flags are set.
    GameInputEvent left = Make({HoldTouchDown, HoldTouchHold}, {-1, 0}, 0.5f);
    EXPECT_TRUE(left.GetGameInputDown(GameKeyTypes::Left));
    EXPECT_FALSE(left.GetGameInputDown(GameKeyTypes::Right));
    EXPECT_TRUE(left.GetGameInputDown(GameKeyTypes::Aim));
    EXPECT_TRUE(left.GetGameInputDown(GameKeyTypes::AimMirror));
    EXPECT_FALSE(left.GetGameInputDown(GameKeyTypes::HoldTouch));
}

TEST(GameInputEvent, ConsumeBlanksCurrentButNotTheRecord) {
    GameInputEvent pressed = Make({ActionDown, ActionHold, AnyKey}, {0.5f, 1}, 1);
    pressed.Consume();
    const GameInputEvent& now = GameInputEvent::current();
    EXPECT_TRUE(now.Equals(GameInputEvent()));
    EXPECT_EQ(now.leftStick(), engine::Vector2());
    EXPECT_TRUE(pressed.actionButtonDown());
    EXPECT_FALSE(pressed.Equals(now));
    // Validate makes the untouched record current again after Consume had blanked it.
    pressed.Validate();
    EXPECT_TRUE(GameInputEvent::current().Equals(pressed));
}

}  // namespace
}  // namespace tavlin
