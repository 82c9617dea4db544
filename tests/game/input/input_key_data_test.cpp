/*
 * Checks how InputKeyData builds its keyboard table from the stored settings text and how it reads
 * pads. Init lays the stored pairs over the defaults and writes the result back, so the keyboard
 * tests compare both the table and the stored text with the expected string. The pad tests set
 * device state, run an input update and then query. Those queries depend on tables and button
 * states kept from earlier calls, so their order is part of each test.
 */
#include "game/input/input_key_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/input/input_data_serialization.h"
#include "tests/game/input/input_fixture.h"
#include "tests/param_names.h"

namespace tavlin::test {
namespace {

using ::test_params::PrintTo;

using engine::Prefs;
using K = GameKeyTypes;

class InputKeyDataTest : public InputTest {
protected:
    std::string StoredText() const { return Prefs::GetString(InputKeyData::PLAYER_PREFS_KEY); }
    // Dereferences the table pointer, so call it after Init. Writing the table as text lets one
    // comparison cover the pairs and their order.
    static std::string TableText(const InputKeyData& data) {
        return InputDataSerialization::Write(*data.keyBoardBindings);
    }
};

TEST_F(InputKeyDataTest, FirstStartStoresTheDefaultTextAndFlushesIt) {
    InputKeyData data;
    data.Init();
    // This first look reads the settings in memory; the one after the reload proves that Init also
    // wrote them to disk.
    EXPECT_EQ(StoredText(), kDefaultInputData);
    // Flushed: a fresh read of the settings file has it.
    Prefs::Load(folder.path());
    EXPECT_EQ(StoredText(), kDefaultInputData);
    // The default text holds code 32 twice, under 7 and under 9, so two actions share one key. A
    // game key without a pair gives nullopt, not 0.
    EXPECT_EQ(data.KeyboardCode(K::Action), 32);
    EXPECT_EQ(data.KeyboardCode(K::Steal), 32);
    EXPECT_EQ(data.KeyboardCode(K::HoldTouch), std::nullopt);
}

struct StoredCase {
    const char* name;
    const char* stored;
    std::string expected;  // the table afterwards, as stored again
    int warnings = 0;      // skipped pairs
};

class StoredTable : public InputKeyDataTest, public ::testing::WithParamInterface<StoredCase> {};

// The stored text has to be set before Init, which reads it. A skipped pair counts as a warning,
// so the error count must be zero even in the cases with bad pairs.
TEST_P(StoredTable, OverridesOnlyItsEntriesAndIsStoredAgain) {
    const StoredCase& c = GetParam();
    Prefs::SetString(InputKeyData::PLAYER_PREFS_KEY, c.stored);
    engine::LogCapture log;
    InputKeyData data;
    data.Init();
    EXPECT_EQ(TableText(data), c.expected);
    EXPECT_EQ(StoredText(), c.expected);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), c.warnings);
}

// The pair with t1 9 keeps code 32; just the one with t1 7 moves to 101. If the default text loses
// the pair, DefaultWith returns a "missing pair" message and the comparisons with it fail.
const std::string kActionOnE = DefaultWith(R"({"t1":7,"t2":32})", R"({"t1":7,"t2":101})");
// The pattern includes the closing brackets so that the new pair lands at the very end: 16 follows
// 20, which shows that the table keeps insertion order and is not sorted by key.
const std::string kAppended = DefaultWith(R"({"t1":20,"t2":64}]})", R"({"t1":20,"t2":64},{"t1":16,"t2":104}]})");

// A zero on either side of a pair drops it without a warning, while a value of the wrong type or
// size costs one warning. In StartUpRebindsWin the stored codes 304 and 303 for keys 11 and 20
// give way to 8 and 64, because the start-up binds those two again after reading. An unknown game
// key such as 99 is kept without a warning; its expected text cuts the final two brackets from
// kActionOnE and adds the pair before closing again.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredTable,
    ::testing::Values(
        StoredCase{"ActionOnE", R"({"joystickBindings":[],"keyboardBindings":[{"t1":7,"t2":101}]})", kActionOnE},
        StoredCase{"ZeroGameKeyIgnored", R"({"keyboardBindings":[{"t1":0,"t2":101}]})", kDefaultInputData},
        StoredCase{"ZeroKeyCodeIgnored", R"({"keyboardBindings":[{"t1":7,"t2":0}]})", kDefaultInputData},
        StoredCase{"LaterPairWins", R"({"keyboardBindings":[{"t1":7,"t2":102},{"t1":7,"t2":101}]})", kActionOnE},
        StoredCase{"NewKeyAppended", R"({"keyboardBindings":[{"t1":16,"t2":104}]})", kAppended},
        StoredCase{"StartUpRebindsWin", R"({"keyboardBindings":[{"t1":11,"t2":304},{"t1":20,"t2":303}]})",
                   kDefaultInputData},
        StoredCase{"PadListAndUnknownFieldsIgnored",
                   R"({"joystickBindings":[{"joyId":1}],"keyboardBindings":[{"t1":7,"t2":101,"x":1}],"y":2})",
                   kActionOnE},
        StoredCase{"EmptyList", R"({"joystickBindings":[],"keyboardBindings":[]})", kDefaultInputData},
        StoredCase{"NoList", "{}", kDefaultInputData},
        StoredCase{"EmptyText", "", kDefaultInputData},
        // The player's good pairs survive a bad one beside them.
        StoredCase{"KeyCodeAsTextSkipped", R"({"keyboardBindings":[{"t1":7,"t2":"32"},{"t1":7,"t2":101}]})",
                   kActionOnE, 1},
        StoredCase{"FractionSkipped", R"({"keyboardBindings":[{"t1":7.5,"t2":32},{"t1":7,"t2":101}]})", kActionOnE,
                   1},
        StoredCase{"HugeNumberSkipped", R"({"keyboardBindings":[{"t1":7,"t2":1e30},{"t1":7,"t2":101}]})",
                   kActionOnE, 1},
        StoredCase{"PairNotAnObjectSkipped", R"({"keyboardBindings":[7,{"t1":7,"t2":101}]})", kActionOnE, 1},
        StoredCase{"GoodThenUnknownGameKey", R"({"keyboardBindings":[{"t1":7,"t2":101},{"t1":99,"t2":32}]})",
                   kActionOnE.substr(0, kActionOnE.size() - 2) + R"(,{"t1":99,"t2":32}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    const char* stored;
};

class BadStoredText : public InputKeyDataTest, public ::testing::WithParamInterface<BadCase> {};

// Stored text that is no record: a clear error, and the defaults in play and stored.
TEST_P(BadStoredText, IsLoggedAndReplacedByTheDefaults) {
    const BadCase& c = GetParam();
    Prefs::SetString(InputKeyData::PLAYER_PREFS_KEY, c.stored);
    // Puts the bad text on disk first, so that the reload at the end can tell whether Init
    // replaced the file and not just the value in memory.
    ASSERT_TRUE(Prefs::Save());
    engine::LogCapture log;
    InputKeyData data;
    data.Init();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"InputData\" rejected"));
    EXPECT_EQ(TableText(data), kDefaultInputData);
    EXPECT_EQ(StoredText(), kDefaultInputData);
    Prefs::Load(folder.path());
    EXPECT_EQ(StoredText(), kDefaultInputData) << "the settings file holds the defaults";
}

// Here the text is refused as a whole, unlike a single bad pair in a good list. ListIsAnObject
// even contains a usable pair, 7 with 101, and still ends with the defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStoredText,
    ::testing::Values(BadCase{"NotJson", R"({"keyboardBindings":[{"t1":7)"},
                      BadCase{"NotAnObject", "[1,2]"},
                      BadCase{"ListIsAnObject", R"({"keyboardBindings":{"t1":7,"t2":101}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The setting exists but has the wrong type, which gets its own reason in the log and the same
// recovery as unreadable text.
TEST_F(InputKeyDataTest, BindingsStoredAsANumberAreLoggedAndReplaced) {
    Prefs::SetInt(InputKeyData::PLAYER_PREFS_KEY, 5);
    engine::LogCapture log;
    InputKeyData data;
    data.Init();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"InputData\" rejected (not a text)"));
    EXPECT_EQ(TableText(data), kDefaultInputData);
    EXPECT_EQ(StoredText(), kDefaultInputData);
}
// Pads: the tables by family, the edge memory of press and release, and the pads that get no
// table.
class PadBindings : public InputKeyDataTest {
protected:
    // Advances the devices without running a game frame. The pad tests also leave out Init, since
    // the pad tables are made by the first hold query and not from the stored text.
    void Update() { engine::Input::Update(0.1f); }
    InputKeyData data;
};

// Held for frames one to three, the button reports down in the first and up in the fourth, the
// first frame without it. Each frame asks in the order hold, up, down, and the hold query of the
// first frame also makes the table.
TEST_F(PadBindings, AButtonHeldThreeFramesPressesOnceAndReleasesOnce) {
    devices->ConnectPad(0, "Xbox Wireless Controller");
    const bool held[] = {true, true, true, false, false};
    std::vector<int> holds, downs, ups;
    for (bool h : held) {
        devices->SetPadButton(0, 0, h);  // Action on the Xbox table
        Update();
        holds.push_back(data.CheckButton(K::Action, 0));
        ups.push_back(data.CheckButtonUp(K::Action, 0));
        downs.push_back(data.CheckButtonDown(K::Action, 0));
    }
    EXPECT_EQ(holds, (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(downs, (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(ups, (std::vector<int>{0, 0, 0, 1, 0}));
}

// Both pads press the same button number, 1, so the differing answers come from the tables chosen
// by pad name.
TEST_F(PadBindings, TablesFollowThePadFamily) {
    devices->ConnectPad(0, "Xbox Wireless Controller");
    devices->ConnectPad(1, "Wireless Controller");
    devices->SetPadButton(0, 1, true);
    devices->SetPadButton(1, 1, true);
    Update();
    EXPECT_TRUE(data.CheckButton(K::SpecialAction, 0)) << "Xbox: B is the special action";
    EXPECT_FALSE(data.CheckButton(K::Action, 0));
    EXPECT_TRUE(data.CheckButton(K::Action, 1)) << "PS: cross is the action";
    EXPECT_TRUE(data.CheckButton(K::Steal, 1));
    EXPECT_FALSE(data.CheckButton(K::SpecialAction, 1));
}

TEST_F(PadBindings, APadOfAnotherFamilyInTheSameSlotGetsItsOwnTable) {
    devices->ConnectPad(0, "Xbox Wireless Controller");
    Update();
    // Asks once so that the Xbox table exists before the pad is swapped; otherwise the test would
    // not show that an old table gets replaced.
    data.CheckButton(K::Action, 0);
    devices->DisconnectPad(0);
    devices->ConnectPad(0, "PS4 Controller");
    devices->SetPadButton(0, 1, true);
    Update();
    EXPECT_TRUE(data.CheckButton(K::Action, 0));
    EXPECT_FALSE(data.CheckButton(K::SpecialAction, 0));
}

TEST_F(PadBindings, AxesGiveTheirValueBeyondTheDeadZoneWhateverTheirDirection) {
    devices->ConnectPad(0, "Xbox Wireless Controller");
    Update();
    data.CheckButton(K::Action, 0);  // the first hold test makes the tables
    // The left and right columns are equal because CheckAxis returns the signed value for either
    // direction. Holding does depend on direction and has a lower threshold: -0.15 reads as axis 0
    // yet counts as Left held, while -0.05 does neither.
    struct Case {
        float value, left, right;
        bool leftHeld;
    };
    for (Case c : {Case{-0.5f, -0.5f, -0.5f, true}, Case{0.15f, 0, 0, false}, Case{-0.15f, 0, 0, true},
                   Case{0.9f, 0.9f, 0.9f, false}, Case{-0.05f, 0, 0, false}}) {
        devices->SetPadAxis(0, 0, c.value);
        Update();
        EXPECT_FLOAT_EQ(data.CheckAxis(K::Left, 0), c.left) << c.value;
        EXPECT_FLOAT_EQ(data.CheckAxis(K::Right, 0), c.right) << c.value;
        EXPECT_EQ(data.CheckButton(K::Left, 0), c.leftHeld) << c.value;
    }
}

TEST_F(PadBindings, AFifthPadGetsNoTableAndNeverReports) {
    for (int i = 0; i < 5; ++i) devices->ConnectPad(i, "Xbox Wireless Controller");
    devices->SetPadButton(4, 0, true);
    Update();
    // The capture has to start before the first hold query, because making the tables is what logs
    // the errors. Slots 0 to 3 get tables and slot 4, the fifth pad, does not, so its pressed
    // button and its axis read as nothing.
    engine::LogCapture log;
    EXPECT_FALSE(data.CheckButton(K::Action, 4));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Attempt to bind joystick with id greater that 3"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Init Joysticks: 5"));
    EXPECT_FALSE(data.CheckButtonDown(K::Action, 4));
    EXPECT_EQ(data.CheckAxis(K::Left, 4), 0);
}

}  // namespace
}  // namespace tavlin::test
