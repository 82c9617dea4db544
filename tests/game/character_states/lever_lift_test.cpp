// The lever lift: boarding through its ledge prompt, the 1.25-second lock of a height move and
// the three heights, the leaving rule (height 0, stick at rest), the parent given back after
// the ride, the lever stand's directions, and the jump's slow-down.
#include <gtest/gtest.h>

#include "game/actions/lever_actions.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_get_on_platform.h"
#include "game/character_states/state_move_two_levers.h"
#include "game/character_states/state_on_platform.h"
#include "game/mechanisms/get_on_platform.h"
#include "tests/game/character_states/pair_fixture.h"
#include "tests/game/scripting/probe_action.h"

namespace tavlin::test {
namespace {

// Puts the boy on the lift and on the lever stand, feeds the input record frame by frame at 30
// frames a second, and checks heights, sounds, parents and states. MakeLift builds two linked
// objects, the foot that offers the boarding and the top that carries him, and Ride then puts him
// straight into the riding state without the boarding jump. MakeLift has to run before Ride,
// because the riding state is built from the lift pointer it sets. The lever stand test builds its
// own objects, and the last test checks the slow-down alone, without a scene.
class LeverLiftTest : public PairTest {
protected:
    // The lift's foot at x, its top 2 units up; a child leaving lands 1.5 units to its left.
    void MakeLift(float x, int height = 0) {
        top = engine::GameObject::Create("LiftTop")->AddComponent<UpLedge>();
        top->transform()->SetPosition({x, 2, 0});
        top->climbEnd = {0.5f, 0};
        lift = engine::GameObject::Create("Lift")->AddComponent<GetOnPlatform>();
        lift->transform()->SetPosition({x, -0.4f, 0});
        lift->target = top;
        lift->landingSpot = {-1.5f, 0};
        lift->SetPosition(height);
    }
    // Waits out the block that follows entry, so that input given by a test afterwards meets a
    // state ready for it. If the block never ended, StepUntil would give up after 400 frames and
    // the test would go on from there.
    std::shared_ptr<State_OnPlatform> Ride() {
        auto riding = std::make_shared<State_OnPlatform>(lift);
        boy->stateMachine->SwitchState(riding);
        StepUntil([&] { return !riding->blocked; });
        return riding;
    }
    UpLedge* top = nullptr;
    GetOnPlatform* lift = nullptr;
};

TEST_F(LeverLiftTest, TheStickUpAtTheLiftBoardsItAndTheActionKeyDoesNot) {
    MakePair(0, -4);
    MakeLift(2);
    EXPECT_EQ(lift->ResolveDownLedge(boy, true), nullptr);
    auto board = std::dynamic_pointer_cast<State_GetOnPlatform>(lift->ResolveDownLedge(boy, false));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->up);
    EXPECT_EQ(board->target, lift->GetLandingSpot(true));
    boy->stateMachine->SwitchState(board);
    EXPECT_FALSE(girl->canChangeTo) << "no switch while boarding";
    StepUntil([&] { return boy->IsInState<State_OnPlatform>(); });
    ASSERT_TRUE(boy->IsInState<State_OnPlatform>());
    EXPECT_TRUE(girl->canChangeTo);
    EXPECT_EQ(boy->transform()->parent(), top->transform()) << "he rides on the lift's top";
    // The lift stands at 2 and the top's climbEnd adds 0.5, so the boarding jump ends at 2.5.
    EXPECT_NEAR(X(boy), 2.5f, 0.01f);
}

TEST_F(LeverLiftTest, AHeldStickMovesOneHeightPerLockUpToTheTop) {
    MakePair(0, -4);
    MakeLift(0);
    Ride();
    // Emptied after the ride has begun, so the counts below hold only the sounds of the height
    // moves.
    engine::SoundEngine::recorder()->Clear();
    Hold({.leftStick = {0, 0.3f}});  // under the passage threshold
    Step();
    EXPECT_EQ(lift->position(), 1);
    // With the frame before it this makes 37 frames, 37 / 30 = 1.23 s. The three frames after it
    // reach 1.33 s, past the lock's end at 1.25 s, which is when the stop sound is due.
    Step(36);  // 1.23 s: still locked
    EXPECT_EQ(lift->position(), 1);
    EXPECT_EQ(Posts("Stop_060_platform_updown", "Lift"), 0);
    Step(3);
    EXPECT_EQ(Posts("Stop_060_platform_updown", "Lift"), 1);
    Step();
    EXPECT_EQ(lift->position(), 2);
    Step(120);
    EXPECT_EQ(lift->position(), 2) << "heights run from 0 to 2";
    // Four more seconds of held stick add no third start sound: at the top a push upward is no
    // move at all.
    EXPECT_EQ(Posts("Play_060_platform_updown", "Lift"), 2);
    EXPECT_TRUE(boy->IsInState<State_OnPlatform>());
    Hold({.leftStick = {0, -1}});
    // 200 frames are about 6.7 s, ample for the two locked moves from height 2 down to 0.
    Step(200);
    EXPECT_EQ(lift->position(), 0);
}

TEST_F(LeverLiftTest, TheSpecialKeyLeavesOnlyAtHeightZeroWithTheStickAtRest) {
    struct Case {
        int height;
        float stickX;
        bool leaves;
    };
    // The first two cases each break one half of the leaving rule, and the third meets both.
    for (Case c : {Case{1, 0, false}, Case{0, 0.6f, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " stick " << c.stickX);
        SetUp();
        MakePair(0, -4);
        MakeLift(3, c.height);
        Ride();
        // Stick and key sit in the same record, so the key is judged while the stick is still
        // pushed. The empty record one frame later keeps the key from counting again.
        Hold({.leftStick = {c.stickX, 0}, .specialActionDown = true});
        Step();
        Hold({});
        // Where he must stay, this runs its full 300 frames, so a late departure within ten
        // seconds would also fail the case. Where he leaves, it waits through the jump down as
        // well.
        StepUntil([&] { return !boy->IsInState<State_OnPlatform>() && !boy->IsInState<State_GetOnPlatform>(); }, 300);
        EXPECT_EQ(boy->IsInState<State_FreeMove>(), c.leaves);
        if (!c.leaves) continue;
        EXPECT_EQ(boy->transform()->parent(), nullptr) << "his former parent, the scene root";
        // The lift at 3 plus its landing spot of -1.5 gives 1.5.
        EXPECT_NEAR(X(boy), 1.5f, 0.05f);
    }
}

TEST_F(LeverLiftTest, TheLeverStandFiresItsDirectionEveryStepAndTheXLeverFirst) {
    MakePair(0, -4);
    auto* stand = engine::GameObject::Create("Stand")->AddComponent<GA_Move_Two_Levers>();
    stand->transform()->SetPosition({2, -0.4f, 0});
    stand->objectToStandOn = engine::GameObject::Create("StandTop");
    ProbeAction* right = MakeProbe("Right");
    ProbeAction* up = MakeProbe("Up");
    ProbeAction* down = MakeProbe("Down");
    ProbeAction* back = MakeProbe("Return");
    stand->onRight = right;
    stand->onUp = up;
    stand->onDown = down;
    stand->onReturn = back;
    stand->Action(boy->gameObject());
    // The stand creates the state itself, so the test has to look it up in each frame instead of
    // keeping a pointer. The cast gives null until he has reached that state.
    StepUntil([&] {
        auto* s = dynamic_cast<State_MoveTwoLevers*>(boy->currentState().get());
        return s && !s->blocked;
    });
    ASSERT_TRUE(boy->IsInState<State_MoveTwoLevers>());
    EXPECT_EQ(boy->transform()->parent(), stand->objectToStandOn->transform());
    Hold({.leftStick = {1, 1}});
    // One run per frame: five frames with both axes pushed give five runs to the right and none
    // upward.
    Step(5);
    EXPECT_EQ(right->runs, 5);
    EXPECT_EQ(up->runs, 0) << "the y lever waits while x is held";
    Hold({.leftStick = {0, -1}});
    Step(3);
    EXPECT_EQ(down->runs, 3);
    Hold({});
    Press({.specialActionDown = true});
    EXPECT_EQ(back->runs, 1);
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    EXPECT_EQ(boy->transform()->parent(), nullptr) << "off the stand, back under the scene root";
}

TEST(LeverLiftJump, TheSlowDownIsTheLengthTimesTheDistanceAndNeverBelowOne) {
    struct Case {
        float distance, length, m;
    };
    // Two cases fall below one and are raised to it: 2 * 0.25 = 0.5, and 4 * 0 = 0. The others
    // keep their product, as 10 * 0.5 = 5.
    for (Case c : {Case{0.5f, 1, 1}, Case{3, 1, 3}, Case{2, 0.25f, 1}, Case{10, 0.5f, 5}, Case{4, 0, 1}})
        EXPECT_FLOAT_EQ(State_GetOnPlatform::SlowDown(c.distance, c.length), c.m) << c.distance << " " << c.length;
}

}  // namespace
}  // namespace tavlin::test
