// The clock: minutes per turning frame at short and long frames, the twelve-hour wrap both
// ways, reaching the time, leaving while turning, a clock already at its time, the state
// brought back without its clock, the start action's walk and the face showing local time.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "game/actions/minigame_starters.h"
#include "game/character_states/state_clock_minigame.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_wait.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/minigames/clock_minigame.h"
#include "tests/game/counting_action.h"
#include "tests/game/minigames/pad_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Tests a clock that a child sets by turning a crank, and a face that shows local time. SetUp
// builds the clock at 3:20 with 3:30 as its goal, a gear, sounds and a starter. Most tests make
// the crank state with AtCrank and run it one frame at a time with Turn, then read the time, the
// hands, the sounds posted and the state handed back. The state must be entered before it is
// executed, and ExitState is called by hand where leaving matters.
class ClockTest : public PadTest {
protected:
    void SetUp() override {
        PadTest::SetUp();
        GameObject* o = GameObject::Create("Clock");
        o->AddComponent<VisualButton>();
        wheels = o->AddComponent<ClockWheelTurning>();  // found by the clock as it is made
        clock = o->AddComponent<ClockMiniGame>();
        clock->arrowM = Child(o, "Minutes");
        clock->arrowH = Child(o, "Hours");
        clock->hourToSet = 3;
        clock->minutToSet = 30;
        // Minutes since twelve: 200 is 3:20, ten short of the goal of 3 * 60 + 30 = 210.
        clock->time = 200;
        clock->actionOnTime = Child(o, "Set")->AddComponent<CountingAction>();
        clock->wwiseOnStartTurning = "clock_start";
        clock->wwiseOnStopTurning = "clock_stop";
        ClockWheelTurning::WheelParams w;
        w.wheelsTransform = Child(o, "Gear");
        w.maxSpeedInDeg = 90;
        wheels->wheelsParams.push_back(w);
        starter = GameObject::Create("Crank")->AddComponent<GA_Start_Clock>();
        starter->clock = clock;
        starter->gameObject()->AddComponent<VisualButton>();
        Step();
    }
    // The boy's state at the crank, entered; its steps are called directly, so the frames
    // between them (at rest) go to his own free movement.
    std::shared_ptr<State_ClockMinigame> AtCrank() {
        // The state is entered but not made the boy's current one, so the stepped frames do not
        // run it and the clock turns only through direct calls.
        auto s = std::make_shared<State_ClockMinigame>(clock, starter);
        s->EnterState(*boy);
        return s;
    }
    // One frame of stick at the frame time `dt`; the state's answer.
    ChildStatePtr Turn(State_ClockMinigame& s, float x, float dt) {
        // The step comes first because it sets the frame time that ExecuteState then turns into
        // minutes.
        Step(1, dt);
        MakeInput({.leftStick = {x, 0}});
        return s.ExecuteState(*boy);
    }
    // The cast holds because SetUp puts a CountingAction there; a test that swaps the action must
    // keep that type.
    int Runs() const { return static_cast<CountingAction*>(clock->actionOnTime.get())->runs; }
    // Brings the angle into -180 to 180, so that 234 and -126 compare as the same. Expected values
    // go through the same remainder.
    static float Z(const engine::Ref<GameObject>& o) {
        return std::remainder(o->transform()->localEulerAngles().z, 360.f);
    }

    ClockMiniGame* clock = nullptr;
    ClockWheelTurning* wheels = nullptr;
    GA_Start_Clock* starter = nullptr;
};

TEST_F(ClockTest, EachTurningFrameMovesAtLeastOneMinuteAndLongFramesMore) {
    auto s = AtCrank();
    EXPECT_FALSE(starter->GetComponent<VisualButton>()->enabled());
    struct Case {
        float x, dt;
        // The stick gives only the direction once it is past the dead zone, which lies above 0.15
        // and lets 0.2 through: a full and a slight push both move one minute in a short frame. At
        // 0.25 seconds, 2.5 minutes count as 3.
        int minutes;
    };
    // 10 minutes a second: a thirtieth of a second still moves one, a quarter three.
    const Case cases[] = {{1, 1 / 30.f, 1}, {0.2f, 1 / 30.f, 1}, {-1, 1 / 30.f, -1}, {1, 0.25f, 3}, {-0.5f, 0.25f, -3},
                          {0.1f, 0.25f, 0}, {-0.15f, 0.25f, 0}};
    // The cases share one state and run in order. The first five keep the wheel turning, even
    // through the reversals, so the start sound comes once; the sixth is at rest and posts the
    // stop, and the seventh posts nothing more.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " at " + std::to_string(c.dt));
        const int before = clock->time;
        EXPECT_EQ(Turn(*s, c.x, c.dt), nullptr);
        EXPECT_EQ(clock->time - before, c.minutes);
    }
    // 3:21 on the face.
    EXPECT_EQ(clock->time, 201);
    // The minute hand turns 6 degrees a minute; the hour hand 30 an hour and half a degree a
    // minute, so 3:21 puts it at 90 + 10.5. Clockwise is negative.
    EXPECT_NEAR(Z(clock->arrowM), std::remainder(-6.f * 21, 360.f), 1e-3);
    EXPECT_NEAR(Z(clock->arrowH), std::remainder(-(90.f + 10.5f), 360.f), 1e-3);
    // The gear turned 90 degrees a second times the stick: 3 + 0.6 − 3 + 22.5 − 11.25.
    EXPECT_NEAR(Z(wheels->wheelsParams[0].wheelsTransform), 11.85f, 1e-2);
    EXPECT_EQ(Posts("clock_start"), 1);  // once for the whole turn
    EXPECT_EQ(Posts("clock_stop"), 1);
}

TEST_F(ClockTest, TheTimeWrapsAtTwelveBothWays) {
    struct Case {
        int from, minutes, to;
    };
    // The time stays within 0 to 720, and both ends show twelve. Below 0 it becomes 720; above 720
    // it loses 720, so 715 + 10 = 725 gives 5.
    const Case cases[] = {{1, -1, 0}, {0, -1, 720}, {720, -1, 719}, {719, 1, 720}, {720, 1, 1}, {715, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.minutes));
        clock->time = c.from;
        clock->SetDeltaTime(c.minutes);
        EXPECT_EQ(clock->time, c.to);
    }
    clock->SetDeltaTime(-10);  // 5 − 10 shows twelve, not 11:55
    EXPECT_EQ(clock->time, 720);
    // No step is needed before reading the hands: SetDeltaTime places them itself.
    EXPECT_NEAR(Z(clock->arrowM), 0, 1e-3);
    EXPECT_NEAR(Z(clock->arrowH), 0, 1e-3);
}

TEST_F(ClockTest, ReachingTheTimeRunsTheActionOnceAndFreesTheChild) {
    // Two frames of two minutes go from 206 through 208 to 210, so the first must hand back
    // nothing and the second must finish.
    clock->time = 206;
    // Switched off beforehand, so the last check can tell whether leaving turned it on again.
    clock->GetComponent<VisualButton>()->SetEnabled(false);
    auto s = AtCrank();
    EXPECT_EQ(Turn(*s, 1, 0.15f), nullptr);  // two minutes a frame
    ChildStatePtr next = Turn(*s, 1, 0.15f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(StateClassOf(next.get()), "State_FreeMove");
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(static_cast<CountingAction*>(clock->actionOnTime.get())->lastCaller, boy->gameObject());
    s->ExitState(*boy);
    EXPECT_EQ(Posts("clock_stop"), 1);  // still turning as it left
    EXPECT_FALSE(clock->GetComponent<VisualButton>()->enabled());  // set: its prompt stays off
}

TEST_F(ClockTest, LeavingWhileTurningStopsTheSoundAndOffersThePromptAgain) {
    clock->GetComponent<VisualButton>()->SetEnabled(false);
    auto s = AtCrank();
    Turn(*s, -1, 0.05f);
    EXPECT_EQ(clock->time, 199);
    Step(1, 0.05f);
    // Stick and leave button come in the same frame to show that leaving wins over turning.
    MakeInput({.leftStick = {-1, 0}, .specialActionDown = true});
    ChildStatePtr next = s->ExecuteState(*boy);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(StateClassOf(next.get()), "State_FreeMove");
    EXPECT_EQ(clock->time, 199);  // the leaving frame turns nothing
    s->ExitState(*boy);
    EXPECT_EQ(Posts("clock_stop"), 1);
    // The goal was not reached, so the clock can still be set and its prompt returns, unlike after
    // a finished turn.
    EXPECT_TRUE(clock->GetComponent<VisualButton>()->enabled());
    EXPECT_EQ(Runs(), 0);
}

TEST_F(ClockTest, AnUncontrolledChildNeitherTurnsNorLeaves) {
    auto s = AtCrank();
    boy->myState.isControlled = false;
    Step(1, 0.1f);
    // Both inputs are given at once, so neither may get past the check for control.
    MakeInput({.leftStick = {1, 0}, .specialActionDown = true});
    EXPECT_EQ(s->ExecuteState(*boy), nullptr);
    EXPECT_EQ(clock->time, 200);
}

TEST_F(ClockTest, AClockAlreadyAtItsTimeEndsAtTheFirstStep) {
    clock->time = 210;
    auto s = AtCrank();
    // The stick is at rest: the goal is checked even in a frame that turns nothing.
    ChildStatePtr next = Turn(*s, 0, 0.1f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Runs(), 1);
}

TEST_F(ClockTest, AStateBroughtBackWithoutItsClockHandsOn) {
    // Made without a clock or starter, so entering and executing must both cope with having none.
    // The state handed on depends on whether the child is controlled.
    auto lost = std::make_shared<State_ClockMinigame>();
    lost->EnterState(*boy);
    EXPECT_EQ(StateClassOf(lost->ExecuteState(*boy).get()), "State_FreeMove");
    boy->myState.isControlled = false;
    EXPECT_EQ(StateClassOf(lost->ExecuteState(*boy).get()), "State_Wait");
}

TEST_F(ClockTest, TheStartWalksTheControlledChildToTheCrankUnlessTheOtherIsThere) {
    clock->transform()->SetPosition({4, 1, 0});
    clock->pointToStand = {-1, 0, 0};
    boy->myState.roleInPair = CharacterState::Role::Lead;
    girl->myState.roleInPair = CharacterState::Role::Follow;
    // This state has no clock, so it is the kind of state that keeps the boy away. No step may
    // come before the action, since such a state hands on as soon as it is executed.
    girl->stateMachine->SwitchState(std::make_shared<State_ClockMinigame>());
    starter->Action(nullptr);
    EXPECT_NE(StateOf(boy), "State_GoToPoint");
    girl->stateMachine->SwitchState(std::make_shared<State_Wait>());
    starter->Action(nullptr);
    auto walk = std::dynamic_pointer_cast<State_GoToPoint>(boy->currentState());
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->movingSpeed, 5);
    // The clock's x of 4 plus the standing offset of -1.
    EXPECT_FLOAT_EQ(walk->position.x, 3);
    EXPECT_EQ(StateClassOf(walk->nextState.get()), "State_ClockMinigame");
    EXPECT_EQ(boy->myState.roleInPair, CharacterState::Role::Alone);
    EXPECT_EQ(girl->myState.roleInPair, CharacterState::Role::Alone);
    engine::LogCapture log;
    auto* bare = GameObject::Create("Bare")->AddComponent<GA_Start_Clock>();
    bare->Action(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GA_Start_Clock 'Bare': no clock to set"));
}

TEST_F(ClockTest, TheFaceShowsTheLocalTimeWithItsOffset) {
    GameObject* o = GameObject::Create("Face");
    auto* face = o->AddComponent<clockArrow>();
    face->arrow1 = Child(o, "Long");
    face->arrow2 = Child(o, "Short");
    face->offset = 5;
    // The offset adds five minutes to 2:10:30, giving 2:15:30. The long hand stands at 15 * 6 + 30
    // * 0.1 = 93 degrees, the short one at 60 + 15 * 0.5 = 67.5, without the seconds.
    engine::LocalClock::Set(engine::LocalTime{2, 10, 30});
    Step();
    // Drops the fixed time, which is shared by the whole program, before the checks; no step
    // follows, so the hands keep their reading.
    engine::LocalClock::Set(std::nullopt);
    EXPECT_NEAR(Z(face->arrow1), std::remainder(-(3.f + 6 * 15.f), 360.f), 1e-3);
    EXPECT_NEAR(Z(face->arrow2), std::remainder(-(60.f + 7.5f), 360.f), 1e-3);
}

}  // namespace
}  // namespace tavlin::test
