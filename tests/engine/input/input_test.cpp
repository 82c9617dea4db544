/*
 * Drives the static Input class through a scripted device backend and checks what the game would
 * read. A test changes the fake devices, calls Step to run one Input::Update, then queries keys,
 * buttons, axes, touches or the pointer. Down and up edges compare one update with the one before,
 * so the number and order of steps matter. Input is shared by the whole program, so the fixture
 * resets it before and after a test.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/input/test_input_backend.h"

namespace engine {
namespace {

// Keys may be given by name or by number, and 32 is Space. Horizontal names no pad and so listens
// to them all, while SecondPadX is tied to pad 2, which is device index 1 because the table counts
// pads from 1. Fields left out fall back to defaults that some tests below depend on, such as the
// dead zone and sensitivity of Horizontal.
constexpr const char* kTable = R"({
  "buttons": [
    {"name": "Cancel", "keys": ["Escape", "joystick button 1"]},
    {"name": "Jump", "keys": [32, "W"]}
  ],
  "axes": [
    {"name": "Horizontal", "negative": ["LeftArrow"], "positive": ["RightArrow"], "padAxis": 0},
    {"name": "Axis_3", "padAxis": 3, "deadZone": 0.1},
    {"name": "SecondPadX", "pad": 2, "padAxis": 0, "deadZone": 0},
    {"name": "Slow", "positive": ["D"], "sensitivity": 2, "gravity": 4},
    {"name": "Mouse X", "mouse": "x", "scale": 0.5},
    {"name": "Flipped", "positive": ["D"], "invert": true}
  ]
})";

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // If the table does not load, this fatal failure ends SetUp and the test body is skipped,
        // so no test runs with devices still null.
        ASSERT_TRUE(Input::LoadAxesFromText(kTable, "test table"));
        auto backend = std::make_unique<TestInputBackend>();
        // Input takes ownership of the backend in the next line. This pointer is borrowed and must
        // not be used once the backend has been replaced.
        devices = backend.get();
        Input::SetBackend(std::move(backend));
    }
    void TearDown() override { Input::Reset(); }

    // Changes made through devices show up in Input after this call. The time step matters to the
    // smoothed axes; key and button edges go by updates, not by seconds.
    void Step(float dt = 0.1f) { Input::Update(dt); }

    TestInputBackend* devices = nullptr;
};

TEST_F(InputTest, KeyPressHoldRelease) {
    Step();
    EXPECT_FALSE(Input::anyKey());
    devices->SetKey(KeyCode::Space, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(32));
    EXPECT_FALSE(Input::GetKeyUp(32));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    // Nothing changed on the device, so the press edge is gone after one update while the key
    // stays held.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(32));
    EXPECT_TRUE(Input::GetKey(32));
    EXPECT_FALSE(Input::anyKeyDown());
    devices->SetKey(KeyCode::Space, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(32));
    EXPECT_FALSE(Input::GetKey(32));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(32));
}

TEST_F(InputTest, KeyNumbersOutsideTheRangeReadUnpressed) {
    devices->SetKey(KeyCode::Space, true);
    Step();
    // kKeyCodeCount is one past the last valid number, so both ends of the range are covered.
    for (int key : {-1, 0, kKeyCodeCount, 100000}) {
        EXPECT_FALSE(Input::GetKey(key));
        EXPECT_FALSE(Input::GetKeyDown(key));
        EXPECT_FALSE(Input::GetKeyUp(key));
    }
}

TEST_F(InputTest, MouseButtonsAreAlsoKeys) {
    devices->SetMouseButton(0, true);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetMouseButton(1));
    devices->SetMouseButton(0, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // 323 is the number of KeyCode::Mouse0, the same button read as a key.
    EXPECT_TRUE(Input::GetKeyUp(323));
    EXPECT_FALSE(Input::GetMouseButton(3 + kMouseButtonCount));
}

TEST_F(InputTest, PadButtonByPadAnyPadAndName) {
    devices->ConnectPad(0, "Xbox Controller");
    devices->ConnectPad(1, "Wireless Controller");
    devices->SetPadButton(1, 5, true);
    Step();
    // The backend and GetJoyButtonName count pads from 0, while key codes and written names count
    // from 1: device 1, button 5 is "joystick 2 button 5", key 375.
    EXPECT_TRUE(Input::GetKeyDown(JoystickButtonKey(2, 5)));
    EXPECT_TRUE(Input::GetKey(375));
    EXPECT_TRUE(Input::GetKey(AnyJoystickButtonKey(5)));
    EXPECT_FALSE(Input::GetKey(JoystickButtonKey(1, 5)));
    EXPECT_TRUE(Input::GetKey("joystick 2 button 5"));
    EXPECT_TRUE(Input::GetButton("joystick 2 button 5"));
    EXPECT_TRUE(Input::GetButtonDown(Input::GetJoyButtonName(1, 5)));
    EXPECT_FALSE(Input::GetButton("joystick 1 button 5"));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::GetJoyButtonName(1, 5), "joystick 2 button 5");
}

TEST_F(InputTest, DisconnectedPadKeepsItsSlotWithAnEmptyName) {
    devices->ConnectPad(0, "Xbox Wireless Controller");
    devices->ConnectPad(1, "Wireless Controller");
    devices->SetPadButton(0, 0, true);
    Step();
    ASSERT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Xbox Wireless Controller", "Wireless Controller"}));
    // This name contains the whole of the other pad's name, so finding "Wireless Controller" in it
    // is not enough to call a pad PS.
    EXPECT_EQ(Input::GetJoystickKind(0), PadKind::Xbox);
    EXPECT_EQ(Input::GetJoystickKind(1), PadKind::PS);

    devices->DisconnectPad(0);
    Step();
    // The slot stays in the list, so the second pad keeps its index and its key codes.
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", "Wireless Controller"}));
    EXPECT_EQ(Input::GetJoystickKind(0), PadKind::None);
    EXPECT_EQ(Input::GetJoystickKind(1), PadKind::PS);
    EXPECT_TRUE(Input::GetKeyUp(JoystickButtonKey(1, 0)));  // a pad that leaves lets go

    devices->DisconnectPad(1);
    Step();
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Input::GetJoystickKind(5), PadKind::None);
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    devices->AddTouch(7, {10, 20});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    devices->MoveTouch(7, {15, 18});
    devices->AddTouch(8, {300, 40});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (10, 20) to (15, 18).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, -2));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 8);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    devices->RemoveTouch(7);
    Step();
    // A lifted finger is still listed for one more update, as Ended and at its last position, so
    // the count stays at 2 until the next step.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(15, 18));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    devices->CancelTouch(8);
    Step();
    // Finger 7 has now been dropped, which moves finger 8 down to index 0: the index is not a
    // lasting identity, the fingerId is.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAndGivesAnEmptyTouch) {
    LogCapture log;
    Step();
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "GetTouch"));
}

TEST_F(InputTest, PointerPositionAndDelta) {
    devices->SetPointer({100, 50});
    Step();
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_EQ(Input::mousePosition().xy(), Vector2(100, 50));
    EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));  // no earlier place to move from
    devices->SetPointer({110, 40});
    Step();
    EXPECT_EQ(Input::mouseDelta(), Vector2(10, -10));
    // The pointer moved 10 to the right and the table scales by 0.5. The 0.1 second time step
    // plays no part.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 5);
    devices->RemovePointer();
    Step();
    EXPECT_FALSE(Input::mousePresent());
    // The last position is kept while the pointer is away, but the movement drops to zero.
    EXPECT_EQ(Input::mousePosition().xy(), Vector2(110, 40));
    EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
}

TEST_F(InputTest, NamedButtonsTakeAnyOfTheirKeys) {
    devices->ConnectPad(0, "Xbox Controller");
    devices->SetPadButton(0, 1, true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetButton("Cancel"));
    devices->SetPadButton(0, 1, false);
    devices->SetKey(KeyCode::Escape, true);
    Step();
    EXPECT_TRUE(Input::GetButton("Cancel"));
    // Edges are taken key by key, not from the button as a whole: Escape going down counts as a
    // press although the button was already held through the pad. So down, held and up can all be
    // true in one frame.
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetButtonUp("Cancel"));  // the pad button let go in the same frame
    devices->SetKey(KeyCode::W, true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(InputTest, UnknownNamesReadNothingAndLogOnce) {
    LogCapture log;
    Step();
    EXPECT_FALSE(Input::GetButton("Fire9"));
    EXPECT_FALSE(Input::GetButtonDown("Fire9"));
    EXPECT_EQ(Input::GetAxisRaw("Nope"), 0);
    EXPECT_EQ(Input::GetAxis("Nope"), 0);
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
    // Five kinds of query on three unknown names give three messages, since a name is reported
    // once however it is asked for.
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_TRUE(log.Contains(LogType::Error, "\"Fire9\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"Nope\""));
}

TEST_F(InputTest, AxisFromKeysAndPads) {
    devices->ConnectPad(0, "Xbox Controller");
    devices->ConnectPad(1, "Xbox Controller");
    devices->SetKey(KeyCode::LeftArrow, true);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    devices->SetKey(KeyCode::RightArrow, true);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);  // both directions cancel
    devices->SetKey(KeyCode::LeftArrow, false);
    devices->SetKey(KeyCode::RightArrow, false);
    devices->SetPadAxis(0, 0, 0.1f);   // under the default dead zone
    devices->SetPadAxis(1, 0, -0.6f);
    Step();
    // The sign survives: pads are compared by how far they are from rest, and -0.6 beats the other
    // pad's 0.1, which the dead zone removes anyway.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.6f);  // the pad that moves most
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("SecondPadX"), -0.6f);
    devices->SetPadAxis(1, 0, 0);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // Pad 1 still holds 0.1 and this axis has a dead zone of 0, so a leak from that pad would show
    // here.
    EXPECT_EQ(Input::GetAxisRaw("SecondPadX"), 0);  // pad 2 only, pad 1's 0.1 does not count
    devices->SetPadAxis(0, 3, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Axis_3"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetJoystickAxis(0, 3), 0.5f);
    // Axis indices run from 0 to kPadAxisCount - 1; one past the end reads as rest.
    EXPECT_EQ(Input::GetJoystickAxis(0, kPadAxisCount), 0);
}

TEST_F(InputTest, SmoothedAxisRisesFallsAndSnaps) {
    devices->SetKey(KeyCode::D, true);
    Step(0.25f);
    // Sensitivity 2 for 0.25 seconds moves the value 0.5 towards 1, while the raw axis jumps there
    // at once.
    EXPECT_FLOAT_EQ(Input::GetAxis("Slow"), 0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Slow"), 1);
    Step(0.25f);
    Step(0.25f);
    // Three such steps would add up to 1.5, so the value has to stop at the target.
    EXPECT_FLOAT_EQ(Input::GetAxis("Slow"), 1);  // never beyond the target
    devices->SetKey(KeyCode::D, false);
    Step(0.125f);
    // With the key up, gravity sets the speed: 4 for 0.125 seconds takes 1 down to 0.5. The full
    // second that follows would overshoot by far and must stop at 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Slow"), 0.5f);
    Step(1);
    EXPECT_EQ(Input::GetAxis("Slow"), 0);

    devices->SetKey(KeyCode::RightArrow, true);
    Step(0.2f);
    // The table gives Horizontal no sensitivity, so this pins the default at 3: 0.2 seconds gives
    // 0.6.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.6f);
    devices->SetKey(KeyCode::RightArrow, false);
    devices->SetKey(KeyCode::LeftArrow, true);
    Step(0.1f);
    // Without the snap, 0.6 less 0.3 would leave 0.3, still pointing the old way.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.3f);  // snapped to 0 before moving on
    EXPECT_FLOAT_EQ(Input::GetAxis("Flipped"), 0);
}

TEST_F(InputTest, InvertedAxis) {
    devices->SetKey(KeyCode::D, true);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Flipped"), -1);
}

TEST_F(InputTest, NonFiniteDeviceValuesReadAsRest) {
    devices->ConnectPad(0, "Xbox Controller");
    devices->SetPadAxis(0, 3, std::numeric_limits<float>::quiet_NaN());
    devices->SetPadAxis(0, 0, 7);
    devices->SetPointer({std::numeric_limits<float>::infinity(), 0});
    Step();
    // NaN must not reach the game, where it would spread through whatever is computed from it; it
    // reads as 0.
    EXPECT_EQ(Input::GetAxisRaw("Axis_3"), 0);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);  // clamped to the axis range
    // A pointer position that is not finite is treated as no pointer at all.
    EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputTest, ABadTableKeepsTheOldOne) {
    LogCapture log;
    // One unknown key name rejects the whole table. Had it replaced the old one, Cancel would have
    // lost its Escape binding, which the last check of this test reads.
    EXPECT_FALSE(Input::LoadAxesFromText(R"({"buttons": [{"name": "Cancel", "keys": ["Nokey"]}]})", "bad.json"));
    EXPECT_FALSE(Input::LoadAxesFromText("{", "broken.json"));
    EXPECT_FALSE(Input::LoadAxes("/nonexistent/input.json"));
    EXPECT_TRUE(log.Contains(LogType::Error, "bad.json"));
    EXPECT_TRUE(log.Contains(LogType::Error, "broken.json"));
    devices->SetKey(KeyCode::Escape, true);
    Step();
    EXPECT_TRUE(Input::GetButton("Cancel"));
}

TEST_F(InputTest, NoBackendMeansNothingHeld) {
    devices->SetKey(KeyCode::Space, true);
    Step();
    // Drops the backend that devices points to, so the pointer is not used after this line.
    Input::SetBackend(nullptr);
    Step();
    // The key was held in the update before, so losing the devices counts as letting go and gives
    // a normal release edge.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
}

}  // namespace
}  // namespace engine
