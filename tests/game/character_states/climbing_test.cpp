// Climbing alone: getting on (the approach and its limit), the climb between the limits, the
// down action at a closed bottom, getting off, and the climbing state's save record.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_get_off_ladder.h"
#include "game/character_states/state_get_on_ladder.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_wait_and_execute.h"
#include "tests/game/character_states/ladder_fixture.h"
#include "tests/game/scripting/probe_action.h"

namespace tavlin::test {
namespace {

// Puts the boy straight into a climb, without the approach. MakePair and MakeLadder must both have
// run before OnLadder, which uses the boy, the ladder and its low trigger.
class ClimbingTest : public LadderTest {
protected:
    // The boy on the ladder at height y, controlled, in a climb with a down action.
    State_Ladder* OnLadder(float y, ProbeAction* down = nullptr, float downTime = 0.5f) {
        // The position comes before the switch, so the state is entered at the wanted height.
        boy->transform()->SetPosition({0, y, 0});
        auto state = std::make_shared<State_Ladder>(ladder, ladder->lowTrigger.get(), down, downTime);
        boy->stateMachine->SwitchState(state);
        // The state machine holds the owning pointer. The raw one returned here is good only while
        // the boy stays in this state, so a test that lets him leave must keep its own shared
        // copy.
        return state.get();
    }
    float BoyY() const { return boy->transform()->position().y; }
};

// The action needs the stick held down for 0.5 seconds: 30 frames are enough and 10 are not. After
// it fires a lock holds it back, and only climbing up clears that lock.
TEST_F(ClimbingTest, TheDownActionFiresOncePerVisitToAClosedBottom) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> frames;  // (frames, stick y)
        int fired;
    };
    // In the case that fires twice, three frames up clear the lock and lift the boy off the
    // bottom. The last 40 frames therefore cover the way back down as well as a second full hold.
    const std::vector<Case> cases = {
        {"held down long", {{30, -1}}, 1},
        {"held down, not long enough", {{10, -1}, {1, 0}}, 0},
        {"released in between restarts the count", {{10, -1}, {1, 0}, {10, -1}}, 0},
        {"fires again only after climbing up", {{30, -1}, {3, 1}, {40, -1}}, 2},
        {"the stick at rest does not unlock", {{30, -1}, {5, 0}, {30, -1}}, 1},
    };
    // Both children start well away from the ladder at 0, so nothing happens on it until a case
    // places the boy there.
    MakePair(-10, -20);
    MakeLadder(0);
    ladder->lowTrigger->isEnabled = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new probe and a new state for each case, so neither the run count nor the hold time or
        // the lock carries over.
        ProbeAction* down = MakeProbe("Down");
        OnLadder(-0.4f, down);
        for (auto [n, y] : c.frames) {
            Hold({.leftStick = {0, y}});
            Step(n);
        }
        EXPECT_EQ(down->runs, c.fired);
        EXPECT_TRUE(boy->IsInState<State_Ladder>());
    }
}

// The stick up clears the down action's lock while the child climbs or stays at a closed top,
// but not when it gets off at an open top.
TEST_F(ClimbingTest, TheStickUpClearsTheDownLockOnlyWhereTheChildStaysOnTheLadder) {
    struct Case {
        const char* what;
        float y;
        bool topOpen;
        bool lockedAfter;
        bool staysOn;
    };
    MakePair(-10, -20);
    MakeLadder(0);
    // Height 1 is in the middle of the climb and 10 is at the top. The last two cases differ only
    // in whether that top is open, so the trigger alone decides if the lock survives.
    for (const Case& c : {Case{"climbing", 1, true, false, true}, Case{"at a closed top", 10, false, false, true},
                          Case{"getting off at an open top", 10, true, true, false}}) {
        SCOPED_TRACE(c.what);
        ladder->highTrigger->isEnabled = c.topOpen;
        State_Ladder* climb = OnLadder(c.y, MakeProbe("Down"));
        auto keep = boy->currentState();  // alive after the child leaves it
        // Set by hand instead of holding the stick down at a closed bottom, so a single step up
        // shows whether it is cleared.
        climb->lockedTriesToGoDown = true;
        Hold({.leftStick = {0, 1}});
        Step();
        EXPECT_EQ(climb->lockedTriesToGoDown, c.lockedAfter);
        EXPECT_EQ(boy->IsInState<State_Ladder>(), c.staysOn);
        boy->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    }
}

TEST_F(ClimbingTest, ClimbsBetweenTheLimitsAndGetsOffOnlyAtAnEnabledEnd) {
    MakePair(-10, -20);
    MakeLadder(0);
    ladder->highTrigger->isEnabled = false;
    OnLadder(1);
    Hold({.leftStick = {0, 1}});
    // The stick stays up from here to the end of the test. That is why opening the top later is
    // enough to make the boy get off on the next step.
    Step(3);
    const float climbed = BoyY();
    EXPECT_GT(climbed, 1);
    Step(400);
    EXPECT_TRUE(boy->IsInState<State_Ladder>()) << "a closed top keeps the child on";
    EXPECT_NEAR(BoyY(), ladder->worldHighMax(), 0.1f);
    ladder->highTrigger->isEnabled = true;
    Step();
    EXPECT_TRUE(boy->IsInState<State_GetOffLadder>());
}

// The same input lifts the boy within three steps in the test above. Here ten steps leave the
// height exactly as it was, so he neither climbs nor slides down.
TEST_F(ClimbingTest, HoldsStillWhenNotControlled) {
    MakePair(-10, -20);
    MakeLadder(0);
    OnLadder(1);
    boy->myState.isControlled = false;
    Hold({.leftStick = {0, 1}});
    Step(10);
    EXPECT_FLOAT_EQ(BoyY(), 1);
    EXPECT_TRUE(boy->IsInState<State_Ladder>());
}

// From 0.9 the boy reaches the entry point within 0.1 seconds. From -25 he is too far away, so the
// time limit ends the approach: not ready at 1.9 seconds, ready at 2.1. The girl at -28 stands
// behind his start, out of his way.
TEST_F(ClimbingTest, TheApproachEndsAtTheEntryPointOrAfterTwoSeconds) {
    struct Case {
        float startX;
        float before, after;  // seconds: not yet mounted, mounted
    };
    MakePair(-10, -28);
    MakeLadder(0);
    for (Case c : {Case{0.9f, 0, 0.1f}, Case{-25, 1.9f, 2.1f}}) {
        SCOPED_TRACE(c.startX);
        boy->transform()->SetPosition({c.startX, -0.4f, 0});
        // No climb is handed over, because only readyToGo matters here. The local pointer keeps
        // the state readable whatever the boy does next.
        auto on = std::make_shared<State_GetOnLadder>(1, ladder, ladder->lowTrigger.get(), nullptr);
        boy->stateMachine->SwitchState(on);
        // Seconds become whole frames by cutting off the fraction. The 0.1 second margin on either
        // side of the limit absorbs that rounding.
        const int before = static_cast<int>(c.before / engine::Engine::kHeadlessFrame);
        const int after = static_cast<int>(c.after / engine::Engine::kHeadlessFrame);
        if (before > 0) {
            Step(before);
            EXPECT_FALSE(on->readyToGo);
        }
        // Steps only the difference, so the total since the start of the approach is the "after"
        // time.
        Step(after - before);
        EXPECT_TRUE(on->readyToGo);
        boy->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    }
}

TEST_F(ClimbingTest, GettingOnEndsInTheGivenClimbAfterAShortWait) {
    MakePair(0.9f, -20);
    MakeLadder(0);
    engine::LogCapture log;
    auto climb = std::make_shared<State_Ladder>(ladder, ladder->lowTrigger.get());
    boy->stateMachine->SwitchState(std::make_shared<State_GetOnLadder>(1, ladder, ladder->lowTrigger.get(), climb));
    // Compares pointers, so the very state passed in must become current, not just another climb.
    // The 600 frames only bound the wait.
    for (int i = 0; i < 600 && boy->currentState() != climb; ++i) Step();
    EXPECT_EQ(boy->currentState(), climb);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "When ready: State_Ladder"));
}

// The table lists the save components, and each of those lists its object's transform, itself and
// one more component. A reference is saved as the object's id and the component's id, such as
// "lad" and "lad-c". The high trigger has no save component, since the climb's record does not
// name it.
constexpr const char* kSavedLadder = R"({"name": "saved", "objects": [
  {"id": "table-obj", "name": "Table", "components": [
    {"type": "ReferenceTable", "fields": {"data": [{"$ref": "lad-save"}, {"$ref": "lo-save"}, {"$ref": "act-save"}]}}]},
  {"id": "lad", "name": "SavedLadder", "transformId": "lad-tr", "components": [
    {"type": "GameObjectSave", "id": "lad-save", "fields": {"values": [{"$ref": "lad-tr"}, {"$ref": "lad-save"}, {"$ref": "lad-c"}]}},
    {"type": "Ladder", "id": "lad-c", "fields": {"lowTrigger": {"$ref": "lo-c"}, "highTrigger": {"$ref": "hi-c"}, "lowMax": -0.4, "highMax": 3.6}}]},
  {"id": "lo", "name": "Low", "tag": "Ladder", "parent": "lad", "transformId": "lo-tr", "components": [
    {"type": "GameObjectSave", "id": "lo-save", "fields": {"values": [{"$ref": "lo-tr"}, {"$ref": "lo-save"}, {"$ref": "lo-c"}]}},
    {"type": "LadderTrigger", "id": "lo-c"}]},
  {"id": "hi", "name": "High", "tag": "Ladder", "parent": "lad", "components": [{"type": "LadderTrigger", "id": "hi-c"}]},
  {"id": "act", "name": "DownAction", "transformId": "act-tr", "components": [
    {"type": "GameObjectSave", "id": "act-save", "fields": {"values": [{"$ref": "act-tr"}, {"$ref": "act-save"}, {"$ref": "act-c"}]}},
    {"type": "GameplayAction", "id": "act-c"}]}]})";

// Takes one climb through saving, reading back and going on, then through a record whose ladder is
// gone. The saved state is never entered, so its text holds just what is set here.
TEST_F(ClimbingTest, TheRecordAndItsRestore) {
    MakePair(-10, -20);
    LoadSceneText(kSavedLadder);
    Step();
    auto* saved = engine::GameObject::Find("SavedLadder")->GetComponent<Ladder>();
    auto* action = engine::GameObject::Find("DownAction")->GetComponent<GameplayAction>();
    State_Ladder climb(saved, saved->lowTrigger.get(), action, 0.5f);
    climb.readyToGetOff = true;
    // Half of the 0.5 seconds the action needs, so the record carries a hold in progress. Both
    // numbers are exact in binary and print without rounding.
    climb.timeHeldDown = 0.25f;
    const std::string text = climb.ProcessSave();
    EXPECT_EQ(text, R"({"ladder":{"t1":"lad","t2":"lad-c"},"ladderTrigger":{"t1":"lo","t2":"lo-c"},)"
                    R"("boyGoesDown":{"t1":"act","t2":"act-c"},"boyGoesDownTime":0.5,"readyToGetOff":true,)"
                    R"("timeHeldDown":0.25})");

    // Restored onto the ladder, the child stays on it and climbs.
    auto back = std::make_shared<State_Ladder>();
    back->RestoreFromSave(text);
    EXPECT_EQ(back->ProcessSave(), text);
    // Neither this value nor the lock is in the record, so a state read back starts with 0 and
    // false.
    EXPECT_EQ(back->midOfLadder, 0);
    EXPECT_FALSE(back->lockedTriesToGoDown);
    boy->transform()->SetPosition({0, 1, 0});
    boy->stateMachine->ForceState(back);
    Hold({});
    Step(20);
    EXPECT_NEAR(boy->transform()->position().y, 1, 0.01f) << "no gravity on the ladder";
    Hold({.leftStick = {0, 1}});
    Step(5);
    EXPECT_TRUE(boy->IsInState<State_Ladder>());
    // After five steps the rise must exceed 0.05, well beyond the 0.01 allowed while he stood
    // still, so drift cannot pass for climbing.
    EXPECT_GT(boy->transform()->position().y, 1.05f);

    // A ladder that no longer resolves: logged, and the child walks on.
    engine::LogCapture log;
    auto lost = std::make_shared<State_Ladder>();
    // The references resolve one by one: the ladder's id matches nothing and gives null, while the
    // trigger beside it is still found. The remaining keys are left out of this record.
    lost->RestoreFromSave(R"({"ladder":{"t1":"gone","t2":"gone-c"},"ladderTrigger":{"t1":"lo","t2":"lo-c"}})");
    EXPECT_EQ(lost->ladder.get(), nullptr);
    EXPECT_EQ(lost->ladderTrigger.get(), saved->lowTrigger.get());
    boy->stateMachine->ForceState(lost);
    Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LADDER WAS NULL, WTF???"));
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
}

}  // namespace
}  // namespace tavlin::test
