/*
 * Plays short JSON scripts through the static Input class and checks what a game would see on each
 * frame. Play parses the text, hands the backend to Input and keeps a raw pointer for progress
 * queries; each Step then runs one Input::Update, which uses up one script frame. Scripts state
 * only what is held, so down, up, began and ended have to come out of comparing neighbouring
 * frames. The later tests cover records that cannot be used, which must log an error yet still
 * take up their frame. Input is shared by all the tests, so it is reset both before a script is
 * installed and after each test.
 */
#include "engine/input/scripted_input.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

class ScriptedInputTest : public ::testing::Test {
protected:
    void TearDown() override { Input::Reset(); }

    // Installs the script as the input source; returns the backend to ask about progress.
    ScriptedInputBackend* Play(std::string_view text) {
        auto backend = std::make_unique<ScriptedInputBackend>(InputScript::Parse(text, "test.input"));
        // Taken before the move, which leaves backend null. Input owns the object from then on, so
        // the pointer is good only until the next Reset or SetBackend.
        ScriptedInputBackend* raw = backend.get();
        Input::Reset();
        Input::SetBackend(std::move(backend));
        return raw;
    }
    void Step() { Input::Update(1.0f / 60); }
};

TEST_F(ScriptedInputTest, HeldKeysMakeTheirOwnEdges) {
    // Keys may be given by name or by number; 32 is Space. The comment and the blank line count
    // for nothing, which leaves three frames.
    auto* script = Play(
        "# comment lines and empty lines are not frames\n"
        "\n"
        "{\"keys\": [\"RightArrow\", 32]}\n"
        "{\"keys\": [\"RightArrow\"]}\n"
        "{}\n");
    EXPECT_EQ(script->script().frameCount(), 3);

    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
    // Space is missing from the second record, and that absence alone makes the key-up edge.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(script->finished());
}

TEST_F(ScriptedInputTest, RepeatedRecordHoldsForItsFrames) {
    // The first record covers steps 1 to 3 and the second one step 4, so frame() ends at 3 + 1 =
    // 4. The key-down edge belongs to step 1 only.
    auto* script = Play("{\"frames\": 3, \"keys\": [\"Z\"]}\n{\"keys\": []}\n");
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
    Step();
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Z));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_FALSE(script->finished());
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z));
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(script->frame(), 4);
}

TEST_F(ScriptedInputTest, EverythingIsReleasedAfterTheLastRecord) {
    auto* script = Play(
        "{\"keys\": [\"Escape\"], \"pads\": [{\"name\": \"Xbox Controller\", \"buttons\": [7]}], "
        "\"pointer\": {\"x\": 5, \"y\": 6, \"buttons\": [0]}, \"touches\": [{\"id\": 0, \"x\": 1, \"y\": 2}]}\n");
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(JoystickButtonKey(1, 7)));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // This step is past the only record. It must act like an empty frame, or whatever the script
    // held last would stay down for good.
    Step();
    EXPECT_TRUE(script->finished());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(JoystickButtonKey(1, 7)));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A finger that vanished is still listed for one frame, so that its Ended phase can be seen.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The slot stays in the list with an empty name, which keeps the numbers of later pads from
    // shifting.
    EXPECT_EQ(Input::GetJoystickNames(), std::vector<std::string>{""});
    EXPECT_EQ(Input::mousePosition().xy(), Vector2(5, 6));  // the pointer stays where it was
}

TEST_F(ScriptedInputTest, PadsConnectAndDisconnectBySlot) {
    // The position in "pads" is the slot. The null in the second record empties slot 0 and leaves
    // the other pad in slot 1.
    Play(
        "{\"pads\": [{\"name\": \"Xbox Wireless Controller\", \"buttons\": [0], \"axes\": [0.5, -1]}, "
        "{\"name\": \"Wireless Controller\"}]}\n"
        "{\"pads\": [null, {\"name\": \"Wireless Controller\", \"buttons\": [1]}]}\n"
        "{\"pads\": [{\"name\": \"Steam Virtual Gamepad\"}, {\"name\": \"Wireless Controller\", \"kind\": \"other\"}]}\n");
    Step();
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Xbox Wireless Controller", "Wireless Controller"}));
    // The first name also contains "Wireless Controller", the whole name of the PS pad, so the
    // Xbox part has to decide.
    EXPECT_EQ(Input::GetJoystickKind(0), PadKind::Xbox);
    EXPECT_EQ(Input::GetJoystickKind(1), PadKind::PS);
    EXPECT_TRUE(Input::GetKeyDown(JoystickButtonKey(1, 0)));
    EXPECT_FLOAT_EQ(Input::GetJoystickAxis(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetJoystickAxis(0, 1), -1);

    Step();
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", "Wireless Controller"}));
    EXPECT_EQ(Input::GetJoystickKind(0), PadKind::None);
    EXPECT_TRUE(Input::GetKeyUp(JoystickButtonKey(1, 0)));
    // Button keys count pads from 1, while names, kinds and axes count slots from 0: pad 2 here is
    // slot 1.
    EXPECT_TRUE(Input::GetKeyDown(JoystickButtonKey(2, 1)));
    EXPECT_EQ(Input::GetJoystickAxis(0, 0), 0);

    Step();
    EXPECT_EQ(Input::GetJoystickNames()[0], "Steam Virtual Gamepad");
    EXPECT_EQ(Input::GetJoystickKind(0), PadKind::Steam);
    EXPECT_EQ(Input::GetJoystickKind(1), PadKind::Other);  // the record's kind wins over the name
}

TEST_F(ScriptedInputTest, TouchesAndPointer) {
    Play(
        "{\"touches\": [{\"id\": 3, \"x\": 10, \"y\": 20}]}\n"
        "{\"touches\": [{\"id\": 3, \"x\": 12, \"y\": 20}], \"pointer\": {\"x\": 100, \"y\": 200, \"wheel\": -1}}\n"
        "{\"touches\": [{\"id\": 3, \"x\": 12, \"y\": 20, \"canceled\": true}], \"pointer\": {\"x\": 90, \"y\": 200}}\n"
        "{}\n");
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The finger went from (10, 20) to (12, 20), hence a delta of (2, 0).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 0));
    EXPECT_EQ(Input::mousePosition().xy(), Vector2(100, 200));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -1));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The pointer went from x 100 to x 90. The wheel is an amount for one frame, so it falls back
    // to 0 when the record leaves it out.
    EXPECT_EQ(Input::mouseDelta(), Vector2(-10, 0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);  // a canceled touch does not end again
}

// One script line that must be refused, with a piece of the message that tells why.
struct BadRecord {
    const char* line;
    const char* fragment;  // expected in the logged error
};

// Several rows sit just past a limit: 323 is Mouse0 and so no keyboard key, pad buttons end at 19,
// and nine pads are one too many. The last row lacks its closing brace, so only the file name and
// line number are expected of the message.
const BadRecord kBadRecords[] = {
    {"{\"keys\": [\"RightArow\"]}", "unknown key name"},
    {"{\"keys\": [323]}", "keyboard keys only"},
    {"{\"keys\": \"Space\"}", "must be an array"},
    {"{\"keys\": [1000]}", "no key has the number"},
    {"{\"frames\": 0}", "\"frames\""},
    {"{\"frames\": 1.5}", "\"frames\""},
    {"{\"pads\": [{\"buttons\": [0]}]}", "needs a \"name\""},
    {"{\"pads\": [{\"name\": \"P\", \"buttons\": [20]}]}", "a pad button"},
    {"{\"pads\": [{\"name\": \"P\", \"axes\": [2]}]}", "from -1 to 1"},
    {"{\"pads\": [{\"name\": \"P\", \"kind\": \"nintendo\"}]}", "\"kind\""},
    {"{\"pads\": [0,0,0,0,0,0,0,0,0]}", "at most 8 pads"},
    {"{\"pointer\": {\"x\": 1}}", "needs \"y\""},
    {"{\"pointer\": {\"x\": 1, \"y\": 2, \"buttons\": [9]}}", "a mouse button"},
    {"{\"touches\": [{\"id\": 1, \"x\": 1, \"y\": 1}, {\"id\": 1, \"x\": 2, \"y\": 2}]}", "appears twice"},
    {"{\"touches\": [{\"x\": 1, \"y\": 1}]}", "needs an \"id\""},
    {"[1, 2]", "must be an object"},
    {"{\"keys\": [32]", "test.input:2"},
};

TEST_F(ScriptedInputTest, ABadRecordPlaysAsAnEmptyFrameAndKeepsTheOthersInPlace) {
    for (const auto& bad : kBadRecords) {
        SCOPED_TRACE(bad.line);
        // A new capture for each row, so that an error logged for an earlier row cannot satisfy
        // the checks of this one.
        LogCapture log;
        auto* script = Play(std::string("{\"keys\": [\"A\"]}\n") + bad.line + "\n{\"keys\": [\"B\"]}\n");
        EXPECT_EQ(script->script().frameCount(), 3);
        EXPECT_EQ(script->script().errorCount(), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, bad.fragment));
        EXPECT_TRUE(log.Contains(LogType::Error, "test.input:2"));
        Step();
        EXPECT_TRUE(Input::GetKey(KeyCode::A));
        Step();
        // A was held one frame earlier; the bad record releases it instead of prolonging it.
        EXPECT_FALSE(Input::anyKey());
        Step();
        // B arrives on the third step. Had the bad record been dropped, B would have come on the
        // second and this edge would be over.
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    }
}

TEST_F(ScriptedInputTest, UnknownFieldsWarnButTheRecordPlays) {
    LogCapture log;
    // "key" is unknown and only warned about, while "keys" beside it still takes effect.
    Play("{\"key\": [32], \"keys\": [\"X\"]}\n");
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"key\""));
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::X));
}

TEST_F(ScriptedInputTest, LoadsFromAFileAndRefusesAMissingOne) {
    testing_support::TempFolder folder;
    std::string path = folder / "walk.input";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before it is loaded. The CRLF line ends must not count as errors or extra frames.
    std::ofstream(path) << "{\"keys\": [\"LeftArrow\"]}\r\n{\"keys\": [\"LeftArrow\"]}\r\n";
    auto backend = ScriptedInputBackend::FromFile(path);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->script().frameCount(), 2);
    EXPECT_EQ(backend->script().errorCount(), 0);

    LogCapture log;
    EXPECT_EQ(ScriptedInputBackend::FromFile(folder / "missing.input"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "missing.input"));
}

}  // namespace
}  // namespace engine
