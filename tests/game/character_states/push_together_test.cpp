// Pushing together: the walk to the grab point, who gets control after the first grab, the
// try animations while one holds alone, the two moving the crate facing the same way or each
// other, letting go, and the crate switched off or destroyed under them.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/character_states/state_2_push_pull.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_2_push_pull.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_motor.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/character_states/push_fixture.h"

namespace tavlin::test {
namespace {

// WalkTo starts one child's walk to a side of the crate, and BothHold chains two of them into the
// state most tests begin from: both holding, the girl in control. Input therefore steers the girl
// once BothHold has returned. The tests that loop call SetUp again for a new crate and pair.
class PushTogetherTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        MakePair(-3, 4);
        Crate(0, "2PlayerPullPush");
        Step(20);  // past the pause after the last switch
    }
    static void WalkTo(CharacterControler* c, engine::BoxCollider2D* side) {
        c->stateMachine->SwitchState(std::make_shared<State_Go_To_2PushPull>(side));
    }
    // Both hold: the boy grabs the left side first and hands control to the girl, who walks to
    // the right side (or the left, behind him) and grabs second.
    void BothHold(bool girlLeft = false) {
        WalkTo(boy, pullPush->leftCollider.get());
        // The boy's walk takes 0.24 s and ten steps last 0.33 s, so he holds and has handed over
        // control before she sets off.
        Step(10);
        WalkTo(girl, girlLeft ? pullPush->leftCollider.get() : pullPush->rightCollider.get());
        // One second covers her longer walk too: from 4 to -1.1, behind the boy, is 5.1 / 7.5 =
        // 0.68 s.
        Step(30);
        ASSERT_TRUE(boy->IsInState<State_2PushPull>());
        ASSERT_TRUE(girl->IsInState<State_2PushPull>());
        ASSERT_EQ(CharacterControler::currentlyControlling(), girl);
    }
};

TEST_F(PushTogetherTest, AChildAtItsGrabPointGrabsInTheSameStep) {
    // Only 0.2 from the grab point at -1.2, near enough to skip the walk. No step runs before the
    // checks, and he must be set exactly on the point.
    boy->transform()->SetPosition({-1.4f, -0.4f, 0});
    WalkTo(boy, pullPush->leftCollider.get());
    EXPECT_TRUE(boy->IsInState<State_2PushPull>());
    EXPECT_NEAR(X(boy), -1.2f, 1e-4f);
}

TEST_F(PushTogetherTest, TheWalkTakesDistanceOverSevenAndAHalf) {
    WalkTo(boy, pullPush->leftCollider.get());
    auto* walk = dynamic_cast<State_Go_To_2PushPull*>(boy->currentState().get());
    ASSERT_NE(walk, nullptr);
    // From -3 to -1.2 is 1.8, so the walk lasts 0.24 s; the nine steps below last 0.3 s.
    EXPECT_NEAR(walk->destTime - engine::Time::time(), 1.8f / 7.5f, 1e-3f);
    Step(9);
    EXPECT_TRUE(boy->IsInState<State_2PushPull>());
    EXPECT_NEAR(X(boy), -1.2f, 0.01f);
}

TEST_F(PushTogetherTest, TheFirstGrabberHandsControlUnlessThePartnerIsComing) {
    for (bool partnerComing : {false, true}) {
        SCOPED_TRACE(partnerComing);
        SetUp();
        // She has to be walking before he grabs, because the grab is the moment when it is decided
        // who gets control.
        if (partnerComing) WalkTo(girl, pullPush->rightCollider.get());
        boy->transform()->SetPosition({-1.2f, -0.4f, 0});
        WalkTo(boy, pullPush->leftCollider.get());
        Step(10);
        // From 4 to 1.1 takes her about 0.39 s, so after ten steps (0.33 s) she is still on her
        // way and the boy keeps control.
        EXPECT_EQ(CharacterControler::currentlyControlling(), partnerComing ? boy : girl);
        EXPECT_TRUE(boy->IsInState<State_2PushPull>());
    }
}

TEST_F(PushTogetherTest, AloneTheStickOnlyTries) {
    WalkTo(boy, pullPush->leftCollider.get());
    Step(10);
    // His grab gave her control, so she is put to wait and control is handed back to him.
    girl->stateMachine->SwitchState(std::make_shared<State_Wait>());
    CharacterControler::ManualSwitch(girl, boy, false);  // the boy steered again, alone at the crate
    auto* hold = dynamic_cast<State_2PushPull*>(boy->currentState().get());
    ASSERT_NE(hold, nullptr);
    Hold({.leftStick = {1, 0}});
    Step();
    // The boy faces right, so a stick to the right is a try at pushing and one to the left a try
    // at pulling. Both play the failed animation kept in the state while the crate stays at 0.
    EXPECT_EQ(boy->animator->currentParameters, hold->failedPushParams);
    Hold({.leftStick = {-1, 0}});
    Step();
    EXPECT_EQ(boy->animator->currentParameters, hold->failedPullParams);
    Step(10);
    EXPECT_NEAR(CrateX(), 0, 1e-4f);
    EXPECT_FALSE(hold->canPush);
}

TEST_F(PushTogetherTest, TheSecondGrabFiresTheGrabActionAndBothMove) {
    auto* grabbed = engine::GameObject::Create("OnGrab")->AddComponent<GameplayAction>();
    // Set before either grab; two grabs happen in BothHold but it must be used once.
    pullPush->actionOnGrabPullPush = grabbed;
    BothHold();
    EXPECT_EQ(grabbed->timesUsed, 1);
    // About 1.2 + 1.1 = 2.3. It has to hold while the crate moves, so neither child may run ahead
    // of it.
    const float gap = X(girl) - X(boy);
    Hold({.leftStick = {-1, 0}});  // the girl faces left: she pushes, the boy facing her pulls
    Step(15);
    EXPECT_LT(CrateX(), -0.3f);
    EXPECT_TRUE(PlaysTagged(girl, "Push"));
    EXPECT_TRUE(PlaysTagged(boy, "Pull"));
    EXPECT_NEAR(X(girl) - X(boy), gap, 0.15f);
    EXPECT_NEAR(X(boy) + 1.2f, CrateX(), 0.15f);
}

TEST_F(PushTogetherTest, FacingTheSameWayBothPush) {
    // Both now stand on the left side and face right, so the same stick is a push for both, unlike
    // the test before.
    BothHold(true);
    Hold({.leftStick = {1, 0}});
    Step(15);
    EXPECT_GT(CrateX(), 0.3f);
    EXPECT_TRUE(PlaysTagged(girl, "Push"));
    EXPECT_TRUE(PlaysTagged(boy, "Push"));
}

TEST_F(PushTogetherTest, LettingGoBarsSwitchingOnlyDuringPushToIdle) {
    for (bool withAnimation : {true, false}) {
        SCOPED_TRACE(withAnimation);
        SetUp();
        auto* ended = engine::GameObject::Create("OnEnd")->AddComponent<GameplayAction>();
        pullPush->actionOnEnd = ended;
        BothHold();
        // The girl lets go, so the bar on switching may touch her flag alone; his must still be
        // false at the end.
        boy->canChangeTo = false;
        if (!withAnimation) girl->animationsContainer = nullptr;
        // With the animation she stays in the hold, barred from switching, until PushToIdle has
        // played; without it she must be free as soon as this returns.
        Press({.specialActionDown = true});
        if (withAnimation) {
            EXPECT_FALSE(girl->canChangeTo);
            EXPECT_TRUE(girl->IsInState<State_2PushPull>());
            Step(70);
        }
        EXPECT_TRUE(girl->IsInState<State_FreeMove>());
        EXPECT_TRUE(girl->canChangeTo);
        EXPECT_FALSE(boy->canChangeTo);
        // One child letting go does not free the other, and the end action is used once for it.
        EXPECT_TRUE(boy->IsInState<State_2PushPull>());
        EXPECT_EQ(ended->timesUsed, 1);
    }
}

TEST_F(PushTogetherTest, SwitchedOffWhileBothHoldOrOneWalks) {
    BothHold();
    pullPush->SetEnabled(false);
    // No step in between: switching the component off ends both holds at once. The girl has
    // control and goes free, the boy does not and waits.
    EXPECT_TRUE(girl->IsInState<State_FreeMove>());
    EXPECT_TRUE(boy->IsInState<State_Wait>());

    SetUp();
    boy->transform()->SetPosition({-1.2f, -0.4f, 0});
    WalkTo(boy, pullPush->leftCollider.get());
    Step(10);
    // Moved out to 8 so that her walk takes 6.9 / 7.5 = 0.92 s and she is still far off after two
    // steps.
    girl->transform()->SetPosition({8, -0.4f, 0});
    WalkTo(girl, pullPush->rightCollider.get());
    Step(2);
    pullPush->SetEnabled(false);
    Step(60);
    EXPECT_TRUE(girl->IsInState<State_FreeMove>());
    EXPECT_TRUE(boy->IsInState<State_Wait>());
    // Had the walk gone on, sixty steps would have brought her to the grab point at 1.1.
    EXPECT_GT(X(girl), 1.5f);  // the walk stopped where it was
}

TEST_F(PushTogetherTest, ADestroyedCrateFreesBothHolders) {
    BothHold();
    engine::Destroy(crate);
    // The crate goes at the end of its frame, so the holders can notice its loss only in the step
    // after.
    Step(2);
    EXPECT_TRUE(girl->IsInState<State_FreeMove>());
    EXPECT_TRUE(boy->IsInState<State_Wait>());
}

}  // namespace
}  // namespace tavlin::test
