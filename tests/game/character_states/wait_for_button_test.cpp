// The paired-button wait's record: its keys in order, and a restore that keeps the freshly
// made state as it is for an empty or damaged text.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/character_states/state_wait_for_button.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/character_states/state_wait_in_button.h"
#include "game/scripting/gameplay_action.h"
#include "tests/engine_fixture.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

// How a button reference that points to nothing is written. It appears twice in the expected
// record, once for each of the two buttons.
constexpr const char* kWaitForButtonEmptyId =
    R"({"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"})";

class WaitForButtonRecordTest : public engine::test::EngineTest {};

// The text is compared as a whole, so a renamed, added or reordered key fails the test even if the
// restore could still read it.
TEST_F(WaitForButtonRecordTest, RecordKeysInOrderAndRoundTrip) {
    State_WaitForButton waiting(nullptr, nullptr, true, {"button", "press"}, true);
    const std::string text = waiting.ProcessSave();
    EXPECT_EQ(text, std::string(R"({"myButton":)") + kWaitForButtonEmptyId + R"(,"otherButton":)" +
                        kWaitForButtonEmptyId + R"(,"standingTags":["button","press"],"done":true,"loop":true})");
    // Starts from the default values, which differ from the saved ones in tags, done and loop.
    // Each match below must therefore have come from the text.
    State_WaitForButton restored;
    restored.RestoreFromSave(text);
    EXPECT_EQ(restored.standingTags, (std::vector<std::string>{"button", "press"}));
    EXPECT_TRUE(restored.done);
    EXPECT_TRUE(restored.loop);
    EXPECT_EQ(restored.myButton.get(), nullptr);
}

TEST_F(WaitForButtonRecordTest, EmptyOrDamagedTextKeepsTheFreshState) {
    // The second text is well-formed JSON, but done holds a string where a boolean belongs. It has
    // to leave the defaults as they are, just as the empty text does.
    for (const char* text : {"", R"({"done": "yes"})"}) {
        engine::LogCapture capture;
        State_WaitForButton fresh;
        fresh.RestoreFromSave(text);
        EXPECT_EQ(fresh.standingTags, (std::vector<std::string>{"hydrant", "idle"})) << text;
        EXPECT_FALSE(fresh.done) << text;
        EXPECT_FALSE(fresh.loop) << text;
    }
}

// Needs a pair, unlike the record tests above, because the state is run by a child's own state
// machine.
class WaitInButtonTest : public PairTest {};

TEST_F(WaitInButtonTest, TheSpecialActionKeyLetsGoAndRunsTheStopAction) {
    MakePair(0, 3);
    auto* stop = engine::GameObject::Create("Stop")->AddComponent<GameplayAction>();
    boy->stateMachine->SwitchState(std::make_shared<State_Wait_In_Button>(stop, std::vector<std::string>{"Idle"}));
    // The ordinary action button must not end the wait; only after that is the special action
    // pressed, so the release can be put down to that key.
    Press({.actionButtonDown = true});
    EXPECT_TRUE(boy->IsInState<State_Wait_In_Button>());
    Press({.specialActionDown = true});
    EXPECT_TRUE(boy->IsInState<State_WaitAndExecute>());
    // The flag on the action itself shows that it ran, apart from the change of state checked
    // above.
    EXPECT_TRUE(stop->usedAtleastOnce);
}

}  // namespace
}  // namespace tavlin::test
