// The waiting states: facing the other child, keeping the animation, the save text, waiting for
// a time or for the other child's state, and the small countdown.
#include <gtest/gtest.h>

#include "game/character_states/alarm_timer.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_stay_in_place.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/animations.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

class WaitingStatesTest : public PairTest {};

// A free-movement kind the exact-class wait must not accept.
class State_FreeMoveDerived : public State_FreeMove {};

// The three cases separate the two switches: the constructor argument asks for facing, and the
// flag on the child overrides it. With both set, as in the last case, she stays turned away.
TEST_F(WaitingStatesTest, AWaitingChildFacesTheOtherUnlessToldNotTo) {
    struct Case {
        const char* what;
        bool faceOther, neverFace, turns;
    };
    for (Case c : {Case{"facing", true, false, true}, Case{"built not to face", false, false, false},
                   Case{"flagged never to face", true, true, false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        MakePair(0, -3);  // the girl waits left of the boy, facing right
        girl->myState.neverFaceOtherCharacter = c.neverFace;
        girl->stateMachine->SwitchState(std::make_shared<State_Wait>(c.faceOther, false));
        ASSERT_TRUE(girl->movement->isGoingRight());
        // Flipped only after the state has been entered, so a turn back during the next step shows
        // that the state keeps her facing him while it runs, not just on entry.
        girl->movement->Flip();  // now facing away from the boy
        Step();
        EXPECT_EQ(girl->movement->isGoingRight(), c.turns);
    }
}

TEST_F(WaitingStatesTest, KeepAnimationLeavesWhatPlaysAndHoldsStill) {
    MakePair(0, 5);
    girl->animator->SetAnimation("Run", true);
    // A speed other than zero going in, so the 0 read after one step is the state's doing.
    girl->movement->SetCurrentSpeed(2);
    girl->stateMachine->SwitchState(std::make_shared<State_Wait>(true, true));
    Step();
    // Track 0 may have nothing playing; the empty fallback then fails the comparison with "Run".
    EXPECT_EQ(girl->animator->GetCurrentAnimationName(0).value_or(""), "Run");
    EXPECT_EQ(girl->movement->currentSpeed(), 0);
    EXPECT_FALSE(girl->myState.isControlled);
}

TEST_F(WaitingStatesTest, TheWaitSaveTextIsOneOrZero) {
    State_Wait w;
    w.changeThisFrame = true;
    EXPECT_EQ(w.ProcessSave(), "1");
    w.RestoreFromSave("0");
    EXPECT_FALSE(w.changeThisFrame);
    EXPECT_EQ(w.ProcessSave(), "0");
    w.RestoreFromSave("1");
    EXPECT_TRUE(w.changeThisFrame);
    // Only "1" reads as true. Any other word, even "true", clears the flag, which was set just
    // before to make that visible.
    w.RestoreFromSave("true");
    EXPECT_FALSE(w.changeThisFrame);
}

TEST_F(WaitingStatesTest, WaitAndExecuteHandsOverOnceTheTimeIsWaited) {
    MakePair(0, 5);
    auto next = std::make_shared<State_StayInPlace>();
    girl->stateMachine->SwitchState(std::make_shared<State_WaitAndExecute>(1.f, next));
    // Four steps of 0.25 s add up to exactly 1 s with no rounding, and she is still waiting after
    // the fourth. The handover comes with the fifth step, not in the one that completes the time.
    for (int i = 0; i < 4; ++i) {
        Step(1, 0.25f);
        EXPECT_TRUE(girl->IsInState<State_WaitAndExecute>()) << "step " << i + 1;
    }
    Step(1, 0.25f);
    // Compares pointers: she must enter the very state object that was handed in, not another of
    // the same class.
    EXPECT_EQ(girl->currentState(), next);
}

TEST_F(WaitingStatesTest, WaitAndExecuteWaitsForTheOthersExactState) {
    MakePair(0, 5);
    auto next = std::make_shared<State_StayInPlace>();
    // The awaited state serves only as a sample of its class. The boy later enters a different
    // State_Wait object, and that still releases her.
    girl->stateMachine->SwitchState(
        std::make_shared<State_WaitAndExecute>(ChildStatePtr(std::make_shared<State_Wait>()), next));
    boy->stateMachine->SwitchState(std::make_shared<State_StayInPlace>());
    Step(3);
    EXPECT_TRUE(girl->IsInState<State_WaitAndExecute>());
    boy->stateMachine->SwitchState(std::make_shared<State_Wait>());
    Step();
    EXPECT_EQ(girl->currentState(), next);

    // A derived class of the awaited one does not release it.
    SetUp();
    // A new pair, with the awaited class now State_FreeMove. The boy enters the class derived from
    // it, which a dynamic_cast would accept, so her staying put shows that the exact type is
    // compared.
    MakePair(0, 5);
    girl->stateMachine->SwitchState(
        std::make_shared<State_WaitAndExecute>(ChildStatePtr(std::make_shared<State_FreeMove>()), next));
    boy->stateMachine->SwitchState(std::make_shared<State_FreeMoveDerived>());
    Step(3);
    EXPECT_TRUE(girl->IsInState<State_WaitAndExecute>());
}

TEST(AlarmTimerTest, ReportsOnceTheDelayIsReached) {
    // The ticks add up to 0.4, 0.8 and 1.2, so the third is the first to reach the delay of 1.
    AlarmTimer t(1);
    EXPECT_FALSE(t.Tick(0.4f));
    EXPECT_FALSE(t.Tick(0.4f));
    EXPECT_TRUE(t.Tick(0.4f));
}

}  // namespace
}  // namespace tavlin::test
