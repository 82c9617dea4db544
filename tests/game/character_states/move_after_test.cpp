// Following in a pair: the distance kept behind the leader, standing while the leader walks
// back, letting go when the leader does something a pair cannot, the draw order, and the
// hand-holding distance.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/character_states/state_aim.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/characters/arm_follower.h"
#include "game/mechanisms/sling_aim.h"
#include "game/mechanisms/sling_shot.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using Role = CharacterState::Role;

// Not in the let-go table itself, though derived from a class that is.
class State_AimDerived : public State_Aim {};

class MoveAfterTest : public PairTest {
protected:
    // The boy leads (steered) at bx, the girl follows at gx.
    void MakeLedPair(float bx, float gx) {
        MakePair(bx, gx);
        boy->Pair(false, false);
        Step();
        ASSERT_TRUE(girl->IsInState<State_MoveAfter>());
    }
    static int Order(CharacterControler* c) { return c->GetComponentInChildren<engine::MeshRenderer>()->sortingOrder(); }
};

TEST_F(MoveAfterTest, TheFollowerWaitsUntilTheGapIsItsDistanceThenKeepsIt) {
    MakeLedPair(1, 0);
    Hold({.leftStick = {1, 0}});
    while (X(boy) - X(girl) < 2.1f - 0.03f) {
        ASSERT_NEAR(X(girl), 0, 1e-4f);
        ASSERT_LT(X(boy), 10);
        Step();
    }
    Step(40);
    EXPECT_GT(X(girl), 2);
    EXPECT_NEAR(X(boy) - X(girl), 2.1f, 0.03f);
    EXPECT_TRUE(girl->movement->isGoingRight());
}

TEST_F(MoveAfterTest, ALeaderWalkingBackTowardTheFollowerLeavesItStanding) {
    MakeLedPair(3, 0);
    Hold({.leftStick = {-1, 0}});
    Step(10);
    EXPECT_NEAR(X(girl), 0, 1e-4f);
    EXPECT_EQ(girl->movement->currentSpeed(), 0);
    EXPECT_TRUE(girl->movement->isGoingRight()) << "still facing the leader";
}

TEST_F(MoveAfterTest, ALeaderAimingLetsGoButNotInADerivedState) {
    MakeLedPair(2, 0);
    Step(10);  // a pairing in progress keeps a still pair as it is
    // The leader can aim: a slingshot with its bone, the aim trigger held.
    boy->gameObject()->AddComponent<SlingShot>();
    boy->gameObject()->AddComponent<SlingAim>();
    InputFlags aiming;
    aiming.aimTrigger = 1;
    Hold(aiming);
    boy->stateMachine->SwitchState(std::make_shared<State_AimDerived>());
    Step();
    EXPECT_TRUE(girl->IsInState<State_MoveAfter>());
    boy->stateMachine->SwitchState(std::make_shared<State_Aim>());
    Step();
    EXPECT_TRUE(girl->IsInState<State_Wait>());
    EXPECT_EQ(girl->myState.roleInPair, Role::Alone);
    EXPECT_EQ(boy->myState.roleInPair, Role::Alone);
}

TEST_F(MoveAfterTest, LeavingLetsGoOfBothChildrensArms) {
    MakePair(2, 0);
    std::vector<ArmFollower*> arms;
    for (CharacterControler* c : {boy, girl})
        for (int i = 0; i < 2; ++i) arms.push_back(c->gameObject()->AddComponent<ArmFollower>());
    Step();
    boy->Pair(false, false);
    Step();
    ASSERT_TRUE(girl->IsInState<State_MoveAfter>());
    for (ArmFollower* arm : arms) arm->Follow(true);
    girl->stateMachine->SwitchState(std::make_shared<State_Wait>());
    for (ArmFollower* arm : arms) EXPECT_FALSE(arm->follow());
}

TEST_F(MoveAfterTest, TheFollowerDrawsJustBehindTheLeaderAndBackAfter) {
    MakePair(2, 0);
    boy->GetComponentInChildren<engine::MeshRenderer>()->SetSortingOrder(1);
    ASSERT_EQ(Order(girl), 5);
    boy->Pair(false, false);
    EXPECT_EQ(Order(girl), 1) << "one below the leader, but at least 1";
    Step(20);
    boy->Pair(false, false);  // the lead lets go
    EXPECT_TRUE(girl->IsInState<State_Wait>());
    EXPECT_EQ(Order(girl), 5);
}

TEST_F(MoveAfterTest, HandsAreHeldBetweenThePreferredDistanceAndThreeTimesIt) {
    MakePair(0, 0);
    girl->myState.roleInPair = Role::Follow;
    struct Case {
        float gap;
        bool holds;
    };
    for (Case c : {Case{1.94f, false}, Case{1.96f, true}, Case{6, true}, Case{6.1f, false}}) {
        SCOPED_TRACE(c.gap);
        girl->transform()->SetPosition({c.gap, -0.4f, 0});
        EXPECT_EQ(State_MoveAfter::ShouldHold(girl, boy, 2), c.holds);
    }
    girl->myState.roleInPair = Role::Alone;
    EXPECT_FALSE(State_MoveAfter::ShouldHold(girl, boy, 2));
}

}  // namespace
}  // namespace tavlin::test
