/*
 * Runs the input manager through whole frames: a test sets keys or pads, steps the engine and
 * reads the published record through Now(). Tests that need bindings start with MakeInputRoot,
 * which runs the first frame and so loads them. The manager tries the keyboard first and then the
 * pads in slot order, and it raises OnInputDeviceChanged when the device in use changes. Key edges
 * and the stick direction carry over between frames, so the sequence of steps matters. The later
 * tests cover rebinding and scripted input.
 */
#include "game/input/input_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "tests/game/input/input_fixture.h"
#include "tests/param_names.h"

namespace tavlin::test {
namespace {

using ::test_params::PrintTo;

using engine::KeyCode;
using Keys = std::vector<KeyCode>;

class InputManagerTest : public InputTest {
protected:
    // Replaces the set of held keys and runs one frame. Pad buttons and axes are left as they are,
    // so a pad button set earlier is still down during the next Hold.
    void Hold(const Keys& keys) {
        devices->state().keys.reset();
        for (KeyCode k : keys) devices->SetKey(k, true);
        Step();
    }
};

struct StickCase {
    const char* name;
    std::vector<Keys> frames;
    // Needs one entry for each entry in frames, since the whole vectors are compared.
    std::vector<float> x;  // the published stick x after each frame
};

class KeyboardStick : public InputManagerTest, public ::testing::WithParamInterface<StickCase> {};

// One manager lives through the whole sequence, because the answer to two opposite keys depends on
// the frame before.
TEST_P(KeyboardStick, KeepsTheDirectionInMotionAndLetsAFreshPressTakeOver) {
    const StickCase& c = GetParam();
    MakeInputRoot();
    std::vector<float> x;
    for (const Keys& keys : c.frames) {
        Hold(keys);
        x.push_back(Now().leftStick().x);
    }
    EXPECT_EQ(x, c.x);
}

constexpr KeyCode L = KeyCode::LeftArrow, R = KeyCode::RightArrow;

// With both keys held, the one pressed last decides: Left then Left and Right gives -1, 1. Letting
// go of Right gives 0 for one frame and then -1, so the change back to the older key passes
// through rest. With no earlier direction, both keys together give 1.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyboardStick,
    ::testing::Values(StickCase{"BothFromRestGoRight", {{L, R}, {L, R}}, {1, 1}},
                      StickCase{"RightPressedWhileLeftMoves", {{L}, {L, R}, {L, R}}, {-1, 1, 1}},
                      StickCase{"LeftPressedWhileRightMoves", {{R}, {R, L}, {R, L}}, {1, -1, -1}},
                      // One frame without movement, then the held key moves again.
                      StickCase{"RightLetGoWhileLeftHeld", {{L}, {L, R}, {L}, {L}}, {-1, 1, 0, -1}},
                      StickCase{"LetGo", {{R}, {}}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases run on one root without a pause between them. Going from Down to Up and Down together
// switches straight from -1 to 1.
TEST_F(InputManagerTest, VerticalKeysGiveExactlyOneAndUpWins) {
    MakeInputRoot();
    struct Case {
        Keys keys;
        float y;
    };
    for (const Case& c : {Case{{KeyCode::UpArrow}, 1}, Case{{KeyCode::DownArrow}, -1},
                          Case{{KeyCode::UpArrow, KeyCode::DownArrow}, 1}, Case{{}, 0}}) {
        Hold(c.keys);
        EXPECT_EQ(Now().leftStick().y, c.y);
        EXPECT_EQ(Now().leftStick().x, 0);
        EXPECT_EQ(Now().rightStick(), engine::Vector2{});
    }
}

TEST_F(InputManagerTest, KeyboardFlagsFollowTheBindings) {
    MakeInputRoot();
    // Space gives the action flags and LeftControl the aim, which is 1 or 0 on the keyboard.
    Hold({KeyCode::Space, KeyCode::LeftControl});
    EXPECT_TRUE(Now().actionButtonDown());
    EXPECT_TRUE(Now().actionButtonHold());
    EXPECT_TRUE(Now().stealDown()) << "Action and Steal share Space";
    EXPECT_TRUE(Now().anyActionDown());
    EXPECT_TRUE(Now().anyKey());
    EXPECT_EQ(Now().aimTrigger(), 1);
    Hold({KeyCode::Space});
    EXPECT_FALSE(Now().actionButtonDown());
    EXPECT_TRUE(Now().actionButtonHold());
    // anyKey marks a frame in which a key went down, not one in which a key is held, so it is
    // false while Space stays down.
    EXPECT_FALSE(Now().anyKey());
    EXPECT_EQ(Now().aimTrigger(), 0);
    Hold({});
    EXPECT_TRUE(Now().actionButtonUp());
    EXPECT_FALSE(Now().actionButtonHold());
    Hold({KeyCode::At});
    EXPECT_TRUE(Now().disguiseDown()) << "the disguise key is At after the start-up";
}

TEST_F(InputManagerTest, EscapeAloneMakesNoRecord) {
    MakeInputRoot();
    // Escape by itself does not count as input for the poll, so the current record stays blank
    // although the key is bound.
    Hold({KeyCode::Escape});
    EXPECT_TRUE(Now().Equals(GameInputEvent()));
    // With other input the start flags come from Escape.
    Hold({KeyCode::Escape, KeyCode::X});
    EXPECT_TRUE(Now().start());
    EXPECT_TRUE(Now().characterSwitchDown());
    EXPECT_FALSE(Now().startDown()) << "Escape went down a frame earlier";
}

TEST_F(InputManagerTest, WithoutInputEveryFrameGetsAnAllFalseRecord) {
    MakeInputRoot();
    for (int frame = 0; frame < 3; ++frame) {
        // Building the temporary publishes it, which leaves a record full of input as current. The
        // step must replace it even with no device active, or old presses would carry on into
        // later frames.
        GameInputEvent({1, 0}, {}, false, true, true, false, true, true, false, false, false, false, false, false,
                       1, false, false, false, false, false, false, false, false, false, false, false, false,
                       false, false, false, false, false, false, false, true);
        ASSERT_TRUE(Now().actionButtonDown());
        Step();
        EXPECT_TRUE(Now().Equals(GameInputEvent()));
    }
}

TEST_F(InputManagerTest, ConsumeBlanksTheRestOfTheFrameAndTheNextPollStartsAfresh) {
    MakeInputRoot();
    Hold({KeyCode::Space, KeyCode::RightArrow});
    // This has to be a copy: Now() returns a reference to the current record, which Consume blanks
    // on the next line.
    GameInputEvent kept = Now();
    Now().Consume();
    EXPECT_TRUE(Now().Equals(GameInputEvent()));
    EXPECT_TRUE(kept.actionButtonDown());
    EXPECT_EQ(kept.leftStick().x, 1);
    // The same keys are still held, so hold and stick come back while the press does not. Consume
    // blanks the record but leaves the key edges alone, and a consumed press is not reported a
    // second time.
    Hold({KeyCode::Space, KeyCode::RightArrow});
    EXPECT_TRUE(Now().actionButtonHold());
    EXPECT_FALSE(Now().actionButtonDown());
    EXPECT_EQ(Now().leftStick().x, 1);
}

// The manager is added to a bare object without the game root, so its key data is still null after
// two frames and the held Space is not published.
TEST_F(InputManagerTest, NothingIsPublishedBeforeTheRootExists) {
    engine::GameObject* object = engine::GameObject::Create("Input");
    InputManager* input = object->AddComponent<InputManager>();
    devices->SetKey(KeyCode::Space, true);
    Step(2);
    EXPECT_EQ(input->inputKeyData(), nullptr);
    EXPECT_TRUE(Now().Equals(GameInputEvent()));
}

TEST_F(InputManagerTest, APadTakesOverFromTheKeyboardAndBack) {
    InputManager* input = MakeInputRoot();
    int changes = 0;
    input->OnInputDeviceChanged.Subscribe([&] { ++changes; });
    devices->ConnectPad(0, "Xbox Wireless Controller");
    // Connecting a pad is not enough to switch: both the keyboard and the joystick flags stay true
    // until some device gives input.
    Hold({});
    EXPECT_EQ(changes, 0) << "a frame without input changes nothing";
    EXPECT_TRUE(input->isUsingKeyboard);
    EXPECT_TRUE(input->isUsingJoystick);

    Hold({KeyCode::Space});
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(input->isUsingKeyboard);
    EXPECT_FALSE(input->isUsingJoystick);
    EXPECT_TRUE(input->isUsingMobile);
    EXPECT_EQ(input->currentJoystickType, JoystickType::NONE);

    // Releases Space first, since the keyboard goes before the pads and would hide the button
    // press in the next frame.
    Hold({});
    devices->SetPadButton(0, 0, true);  // Action
    Step();
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(input->isUsingKeyboard);
    EXPECT_TRUE(input->isUsingJoystick);
    EXPECT_FALSE(input->isUsingMobile);
    EXPECT_EQ(input->currentJoystickId, 0);
    EXPECT_EQ(input->currentJoystickType, JoystickType::XBOX);
    EXPECT_TRUE(Now().actionButtonDown());
    EXPECT_TRUE(Now().tapButtonDown()) << "on a pad the tap is the action button";
    // Three more frames with the same button held must not raise the event again; it marks a
    // change of device, not each use.
    Step(3);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Now().actionButtonHold());
    EXPECT_FALSE(Now().actionButtonDown());

    // The keyboard path goes first: a key held with the pad's button wins.
    Hold({KeyCode::X});
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(input->isUsingMobile);
    EXPECT_TRUE(Now().characterSwitchDown());
    EXPECT_FALSE(Now().actionButtonHold());
}

// Pad 1 moves first and is chosen although slot 0 is also connected. When pad 0 moves as well, the
// lower slot wins, and x drops from 0.8 to 0 because the sticks are not merged. Pad 1's axis stays
// at 0.8 throughout, so it takes over again as soon as pad 0 is gone.
TEST_F(InputManagerTest, TheFirstPadWithInputWinsAndAChangeOfPadRaisesTheEvent) {
    InputManager* input = MakeInputRoot();
    int changes = 0;
    input->OnInputDeviceChanged.Subscribe([&] { ++changes; });
    devices->ConnectPad(0, "Xbox Wireless Controller");
    devices->ConnectPad(1, "Wireless Controller");
    devices->SetPadAxis(1, 0, 0.8f);
    Step(2);
    EXPECT_EQ(input->currentJoystickId, 1);
    EXPECT_EQ(input->currentJoystickType, JoystickType::PS);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(Now().leftStick().x, 0.8f);

    devices->SetPadAxis(0, 1, -0.5f);
    Step();
    EXPECT_EQ(input->currentJoystickId, 0);
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(Now().leftStick().y, -0.5f);
    EXPECT_EQ(Now().leftStick().x, 0) << "only the first pad with input is read";

    devices->DisconnectPad(0);
    Step();
    EXPECT_EQ(input->currentJoystickId, 1) << "an empty slot is skipped";
    EXPECT_EQ(changes, 3);
}

// On a touch platform the hold flags of Action and Steal still follow Space, but their down flags
// stay false.
TEST_F(InputManagerTest, OnATouchDeviceTheKeyboardActionKeyDoesNotPress) {
    engine::Application::SetMobilePlatform(true);
    MakeInputRoot();
    Hold({KeyCode::Space});
    EXPECT_TRUE(Now().actionButtonHold());
    EXPECT_FALSE(Now().actionButtonDown());
    EXPECT_FALSE(Now().stealDown());
    EXPECT_TRUE(Now().steal());
}

TEST_F(InputManagerTest, RebindingAKeyTakesItFromTheKeyThatHadIt) {
    InputManager* input = MakeInputRoot();
    // Z belongs to ChangeMove by default, so the rebind leaves ChangeMove at 0, meaning unbound,
    // and keeps a single owner for the key.
    input->SetKeyboardInput(GameKeyTypes::Switch, engine::ToInt(KeyCode::Z));
    const KeyboardBindings& table = *input->inputKeyData()->keyBoardBindings;
    EXPECT_EQ(table.Get(GameKeyTypes::Switch), engine::ToInt(KeyCode::Z));
    EXPECT_EQ(table.Get(GameKeyTypes::ChangeMove), 0);
    input->SetKeyboardInput(GameKeyTypes::Switch, 0);
    EXPECT_EQ(table.Get(GameKeyTypes::Switch), engine::ToInt(KeyCode::Z)) << "None binds nothing";
    // Space drives two keys by default; the first one found gives it up.
    input->SetKeyboardInput(GameKeyTypes::Light, engine::ToInt(KeyCode::Space));
    // One rebind takes the key from one owner, so Space is shared again afterwards, now by Steal
    // and Light.
    EXPECT_EQ(table.Get(GameKeyTypes::Action), 0);
    EXPECT_EQ(table.Get(GameKeyTypes::Steal), engine::ToInt(KeyCode::Space));
}

TEST_F(InputManagerTest, PadInputIsDetectedForRebinding) {
    InputManager* input = MakeInputRoot();
    devices->ConnectPad(0, "Xbox Wireless Controller");
    devices->SetPadAxis(0, 9, 0.6f);
    // Updates the devices directly instead of stepping a frame, so that detection is tested apart
    // from the manager's own polling.
    engine::Input::Update(0.1f);
    engine::LogCapture log;
    ASSERT_TRUE(input->SetJoystickInput(GameKeyTypes::Light, 0));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Detected Input Axis :9 Positive True"));
    // The axis goes back to rest before the button is pressed; otherwise the detection could still
    // find the axis.
    devices->SetPadAxis(0, 9, 0);
    devices->SetPadButton(0, 6, true);
    engine::Input::Update(0.1f);
    std::optional<Binding> button = input->DetectJoystickInput(GameKeyTypes::Light, 0);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isBindAxis);
    EXPECT_EQ(button->buttonNumber, 6);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Detected Input Button : 6"));
    devices->SetPadButton(0, 6, false);
    devices->SetKey(KeyCode::B, true);
    engine::Input::Update(0.1f);
    // A keyboard key does not count as pad input, so the pad search comes back empty while the
    // static keyboard search finds B.
    EXPECT_FALSE(input->DetectJoystickInput(GameKeyTypes::Light, 0));
    EXPECT_EQ(InputManager::DetectTheKeyboardInput(), engine::ToInt(KeyCode::B));
}

// tavlin --input: a scripted key shows as a log line whenever the record changes.
TEST_F(InputManagerTest, AScriptedKeyIsLoggedOncePerChangeOfTheRecord) {
    // From here on the script drives the input, not the devices pointer of the fixture, so this
    // test uses Step and not Hold.
    engine::Input::SetBackend(std::make_unique<engine::ScriptedInputBackend>(
        engine::InputScript::Parse("{\"frames\": 3, \"keys\": [\"Space\"]}\n{\"frames\": 3}\n", "script")));
    // Capturing starts before the root is made, because its first frames already consume script
    // frames and may log.
    engine::LogCapture log;
    MakeInputRoot();
    Step(5);
    std::vector<std::string> lines;
    for (const auto& e : log.entries())
        if (e.text.starts_with("Input: ")) lines.push_back(e.text);
    // Space is down for three frames and up for three. The first gives held and pressed, the
    // second held alone, the third is unchanged and adds no line, the fourth gives the release and
    // the fifth an empty record.
    EXPECT_EQ(lines, (std::vector<std::string>{"Input: held Action Steal pressed Action Steal",
                                               "Input: held Action Steal", "Input: released Action Steal",
                                               "Input: nothing"}));
}

TEST_F(InputManagerTest, TheDemoInputFileWalksAndActs) {
    auto script = engine::InputScript::Load(std::string(TAVLIN_SOURCE_DIR) + "/data/input_demo.jsonl");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->errorCount(), 0);
    // The count is taken before the script is moved into the backend in the next statement.
    int frames = static_cast<int>(script->frameCount());
    engine::Input::SetBackend(std::make_unique<engine::ScriptedInputBackend>(std::move(*script)));
    engine::LogCapture log;
    MakeInputRoot();
    // Steps the full length of the script on top of the frames run by MakeInputRoot, so the script
    // has ended by the last check and the current record is blank.
    Step(frames);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Input: stick (1, 0)"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Input: stick (1, 0) held Action Steal pressed Action Steal"));
    EXPECT_TRUE(Now().Equals(GameInputEvent()));
}

}  // namespace
}  // namespace tavlin::test
