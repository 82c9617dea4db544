// The idle, turning, waiting, fallback and moving enemy states.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

// Each test starts with one guard at x 0 on flat ground, given three frames to settle, so a test
// that changes its state or speed starts from a guard already standing.
class EnemyStatesTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Ground();
        guard = Guard(0);
        Step(3);
    }
    // The random generator is shared by the whole process, so it is reset before the base teardown
    // and no seed or drawn number carries over into the next test.
    void TearDown() override {
        engine::Random::Reset();
        EnemyTest::TearDown();
    }
    float X() const { return guard->transform()->position().x; }
    // Only x changes; height and depth stay, so the guard remains on the ground. The speed stays
    // too, which is why callers that need a guard at rest call Zero_Speed afterwards.
    void Teleport(float x) {
        engine::Vector3 p = guard->transform()->position();
        guard->transform()->SetPosition({x, p.y, p.z});
    }
    EnemyController* guard = nullptr;
};

// For a, b, c the last entry must stay last under each of the 40 seeds while the first two may
// swap, so the orders allowed are abc and bac. Seeing both proves that something is shuffled at
// all.
TEST(EnemyIdleQueue, AShuffleNeverEndsAPassEarlyOnTheLastEntry) {
    const std::vector<std::string> three{"a", "b", "c"};
    const std::vector<std::string> two{"a", "b"};
    bool sawBothOrders = false;
    std::string firstSeen;
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        IdleQueue<std::string> q;
        q.CreateShuffleList(three);
        std::string order;
        while (!q.empty()) order += q.Dequeue();
        EXPECT_EQ(order.size(), 3u);
        EXPECT_EQ(order.back(), 'c') << "seed " << seed << ": " << order;
        if (firstSeen.empty()) firstSeen = order;
        else if (order != firstSeen) sawBothOrders = true;
        // The drained queue is filled again. With two entries and the last one fixed nothing is
        // left to swap, so the order is a, then b, whatever the seed.
        q.CreateShuffleList(two);
        EXPECT_EQ(q.Dequeue(), "a");
        EXPECT_EQ(q.Dequeue(), "b");
        EXPECT_EQ(q.Dequeue(), "") << "an empty queue gives an empty entry";
    }
    EXPECT_TRUE(sawBothOrders) << "a and b still trade places";
    // This test has no fixture whose teardown would undo the seeds, so it resets the generator
    // itself.
    engine::Random::Reset();
}

TEST_F(EnemyStatesTest, AnIdleWithoutAnimationsTurnsToItsFacingAndDeceleratesToAStop) {
    guard->motor->SetCurrentSpeed(3);
    // The first flag is the facing, with false for left. It is checked before any step, so the
    // turn has to happen in the switch itself, while the braking from speed 3 gets ten frames.
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Idle>(std::vector<ListOfStrings>{}, false, true));
    EXPECT_FALSE(guard->isGoingRight());
    Step(10);
    EXPECT_FLOAT_EQ(guard->motor->currentSpeed(), 0);
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard));
}

TEST_F(EnemyStatesTest, ATurningStateWithTwoTimesFacesEachSideForItsOwnTime) {
    // The first time belongs to facing left and the second to facing right. The guard starts
    // facing right, so it waits 2 s, turns, and turns back after 1 s.
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Flipping>(1.f, 2.f, nullptr, false));
    // Facing right: the turn comes on the first step past 2 s (60 frames of 1/30 s is 2 s exactly).
    int frames = 0;
    // The limit of 200 frames ends the loop if the guard never turns, so the test fails on the
    // count instead of hanging.
    while (guard->isGoingRight() && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 61);
    frames = 0;
    while (!guard->isGoingRight() && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 31, 1);  // a second of 1/30 s frames, summed in floats
}

TEST_F(EnemyStatesTest, WaitAndExecuteWithNoTimeHandsOnAtItsFirstStep) {
    auto next = std::make_shared<ProbeEnemyState>();
    // The switch leaves the wait in place even with a time of zero; the handing over belongs to
    // the first step, and it installs the very object passed in.
    guard->stateMachine->SwitchState(std::make_shared<AI_State_WaitAndExecute>(0.f, next));
    Step();
    EXPECT_EQ(Current(guard), next);
}

TEST_F(EnemyStatesTest, SuccessStartsTheFollowUpAndItsIdleReplacesALeavableState) {
    auto* order = Order<AI_Behaviour_Idle>();
    order->turnedRight = true;
    auto* after = Order<AI_Behaviour_Turning>("After");
    order->onSuccess = after;
    order->StartBehaviour(guard);
    ASSERT_TRUE(guard->isGoingRight());
    // Success starts the current order's follow-up first, which makes it the current behaviour and
    // puts in its turning state. Then the fallback idle takes that state's place, while the order
    // stays current.
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Success>(std::make_shared<AI_State_Idle>()));
    EXPECT_EQ(guard->currentBehaviour.get(), after);
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard)) << "the turning state was replaced by the idle fallback";
    // A default idle has turnedRight false, so the guard that the first order had faced right ends
    // up facing left.
    EXPECT_FALSE(guard->isGoingRight());
}

TEST_F(EnemyStatesTest, OnFailureStartsTheFailureOrderOrFallsBackAndARestoredOneStands) {
    engine::LogCapture log;
    guard->stateMachine->SwitchState(std::make_shared<AI_State_OnFailure>(std::make_shared<AI_State_Idle>()));
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard)) << "no current order: the fallback";
    auto* order = Order<AI_Behaviour_Idle>();
    auto* failed = Order<AI_Behaviour_Turning>("Failed");
    order->onFailure = failed;
    order->StartBehaviour(guard);
    guard->stateMachine->SwitchState(std::make_shared<AI_State_OnFailure>(std::make_shared<AI_State_Idle>()));
    EXPECT_TRUE(log.Contains(" The behaviour failed!"));
    EXPECT_TRUE(CurrentAs<AI_State_Flipping>(guard));
    // Brought back by name it has no fallback: its first step stands the enemy in a plain idle.
    guard->currentBehaviour = nullptr;
    // Unlike the two switches above, which had already ended in another state when they returned,
    // the forced state stays current until a step runs it.
    guard->stateMachine->ForceState(DeserializeState<EnemyController>("AI_State_OnFailure", ""));
    ASSERT_TRUE(CurrentAs<AI_State_OnFailure>(guard));
    Step();
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard));
    log.Clear();
    // The constructor itself logs the error, so the state need not be entered; the log is cleared
    // first so that the match can only come from here.
    AI_State_Success empty(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "AI_State_SuccessConstructor called with no fallback state!"));
}

TEST_F(EnemyStatesTest, AGoToStandsItsFirstStepAndArrivesOnlyOnceAtRest) {
    AI_Path_Point* point = Point(0.1f);
    auto go = std::make_shared<AI_State_GoToPoint>(point, -1.f, false, "", false, 0.f, 0.f, false);
    guard->stateMachine->SwitchState(go);
    EXPECT_EQ(guard->lastWaypoint.get(), point);
    // The point lies only 0.1 away, so distance alone would already allow success. The speed of 2
    // is what holds it back on the second step.
    guard->motor->SetCurrentSpeed(2);
    Step();
    EXPECT_EQ(Current(guard), go) << "the first step does nothing";
    Step();
    EXPECT_EQ(Current(guard), go) << "still moving: no success yet";
    Step(10);
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard)) << "at rest: success, then its idle";
}

TEST_F(EnemyStatesTest, OvershootWithinTwoUnitsCountsAsArrivalFartherOutTheWalkTurnsBack) {
    struct Case {
        const char* what;
        float jumpTo;  // where the enemy is put after one step toward the point at 10
        bool arrived;
    };
    // With the point at 10, a guard put at 11 is one unit past and has arrived, while at 13 it is
    // three past, gets no new state and faces left.
    for (const Case& c : {Case{"1 unit past", 11, true}, Case{"3 units past", 13, false}}) {
        Teleport(0);
        guard->motor->Zero_Speed();
        auto go = std::make_shared<AI_State_GoToPoint>(Point(10), -1.f, false, "", false, 0.f, 0.f, false);
        guard->stateMachine->SwitchState(go);
        go->ExecuteState(*guard);  // the skipped first step
        go->ExecuteState(*guard);  // walking right: prevSign is -1
        Teleport(c.jumpTo);
        guard->motor->Zero_Speed();
        // The state is executed by hand, without the machine or a frame in between, so the
        // position set above is exactly what it judges. A null result means the state stays.
        StatePtr<EnemyController> next = go->ExecuteState(*guard);
        if (c.arrived) {
            EXPECT_TRUE(dynamic_cast<AI_State_Success*>(next.get())) << c.what;
        } else {
            EXPECT_FALSE(next) << c.what;
            EXPECT_FALSE(guard->isGoingRight()) << c.what << ": turns to walk back";
        }
    }
}

TEST_F(EnemyStatesTest, ABlockedWayEndsInFailureAndAPointOnTheWayStartsItsOrder) {
    // The wall at x 1.2 stands between the guard at 0 and the point at 5, so the walk cannot
    // succeed and has to end through failure in an idle.
    Wall("Block", {1.2f, 1}, {0.2f, 3});
    Step();
    auto go = std::make_shared<AI_State_GoToPoint>(Point(5), -1.f, false, "", false, 0.f, 0.f, false);
    guard->stateMachine->SwitchState(go);
    Step(20);
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard)) << CurrentName(guard);

    // The way to the left is free. On arrival the point's own order takes over in place of the
    // usual idle, and the point stays recorded as the last waypoint.
    AI_Path_Point* chained = Point(-3);
    auto* next = Order<AI_Behaviour_Turning>();
    chained->startBehaviour = next;
    guard->stateMachine->SwitchState(std::make_shared<AI_State_GoToPoint>(chained, -1.f, false, "", false, 0.f, 0.f, false));
    Step(90);
    EXPECT_TRUE(CurrentAs<AI_State_Flipping>(guard)) << CurrentName(guard);
    EXPECT_EQ(guard->lastWaypoint.get(), chained);
    EXPECT_NEAR(X(), -3, 0.5f);
}

TEST_F(EnemyStatesTest, TheSlowDownLowersTheTopSpeedOnlyForTheWalk) {
    auto go = std::make_shared<AI_State_GoToPoint>(Point(4), 2.f, false, "", true, 5.f, 3.f, false);
    guard->stateMachine->SwitchState(go);
    Step(25);
    EXPECT_LT(guard->motor->maxSpeed, 3) << "slowed down near the point";
    // The speeds are compared right after this switch, with no step between, so the walk must give
    // back both the top speed and the current one as it is left.
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    EXPECT_FLOAT_EQ(guard->motor->maxSpeed, 3);
    EXPECT_FLOAT_EQ(guard->motor->currentmaxSpeed, 3);
}

TEST_F(EnemyStatesTest, AGoToWithoutAPointStandsInAPlainIdle) {
    // Made by name with an empty record, the state has no point to walk to; its first step must
    // hand on to an idle without moving the guard.
    guard->stateMachine->ForceState(DeserializeState<EnemyController>("AI_State_GoToPoint", ""));
    Step();
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard));
    EXPECT_NEAR(X(), 0, 0.01f);
}

TEST_F(EnemyStatesTest, GoingBackIgnoresEverySwitchUntilItArrives) {
    AI_Path_Point* last = Point(-2);
    guard->lastWaypoint = last;
    guard->stateMachine->SwitchState(std::make_shared<AI_State_GoBackToPoint>(3.f, nullptr));
    Step(5);
    // The refused switch is dropped, not kept for later: on arrival the guard goes on to its last
    // waypoint instead of into this idle.
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    EXPECT_TRUE(CurrentAs<AI_State_GoBackToPoint>(guard));
    int frames = 0;
    while (CurrentAs<AI_State_GoBackToPoint>(guard) && frames++ < 200) Step();
    EXPECT_NEAR(X(), 3, 0.4f);
    auto* onward = CurrentAs<AI_State_GoToPoint>(guard);
    ASSERT_TRUE(onward) << "then on to the last waypoint";
    EXPECT_EQ(onward->p.get(), last);
}

TEST_F(EnemyStatesTest, AMoveSearchSneaksAndKeepsNudgingTowardItsPoint) {
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Move_Search>(Point(2)));
    EXPECT_FLOAT_EQ(guard->motor->speedMultiplier, guard->motor->sneakingModifier);
    Step(60);
    EXPECT_NEAR(X(), 2, 0.4f);
    // Arriving does not end this state. Pushed one unit away it is still current and walks the
    // guard back; only the switch below ends it and restores the speed multiplier to 1.
    Teleport(1);
    Step(30);
    EXPECT_NEAR(X(), 2, 0.4f);
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    EXPECT_FLOAT_EQ(guard->motor->speedMultiplier, 1);
}

}  // namespace
}  // namespace tavlin::test

namespace tavlin::test {
namespace {

// The ground and the guard are set up in the test itself, so the base fixture is enough.
class EnemyFreeGoToTest : public EnemyTest {};

TEST_F(EnemyFreeGoToTest, APointOffThePathIsWalkedToAlongTheGroundAndEndsInAnIdle) {
    Ground();
    EnemyController* guard = Guard(0);
    Step(3);
    AI_Path_Point* point = Point(4);
    point->snapToPath = false;  // reached one unit below its position, here the guard's foot height
    guard->stateMachine->SwitchState(std::make_shared<AI_State_GoToPoint>(point, -1.f, false, "", false, 0.f, 0.f, false));
    // The point's cleared snapToPath must show up as moveFree on the walk as soon as it is
    // entered.
    ASSERT_TRUE(CurrentAs<AI_State_GoToPoint>(guard)->moveFree);
    Step(90);
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard)) << CurrentName(guard);
    EXPECT_NEAR(guard->transform()->position().x, 4, 0.5f);
}

}  // namespace
}  // namespace tavlin::test
