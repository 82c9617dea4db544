// Behaviour orders: what starting one does, when it is refused, its delayed action, its
// time-out chain, the go-to speeds, and the two starters.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/enemies/enemy_order_starters.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/game/scripting/probe_action.h"

namespace tavlin::test {
namespace {

// Starts orders on guards standing on flat ground and checks what they change: the actions run,
// the controller's current order and time-out, and the state it switches to. Most tests call
// StartBehaviour themselves, while the last two go through a trigger and a stage starter. The
// shared guard has had its first frame before a test begins; tests that loop over cases build a
// new guard for each one, so no order or state carries over. Timed checks count steps of a
// thirtieth of a second.
class EnemyOrdersTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Ground();
        guard = Guard(0);
        // A guard does its first run in the frame after it is built, so this step gets that over
        // before an order reaches it.
        Step();
    }
    EnemyController* guard = nullptr;
};

TEST_F(EnemyOrdersTest, AStartedOrderFiresItsActionBecomesCurrentArmsItsTimeOutAndSwitches) {
    auto* order = Order<AI_Behaviour_Idle>();
    auto* later = Order<AI_Behaviour_Turning>("Later");
    ProbeAction* start = MakeProbe("start");
    order->onStartAction = start;
    order->onTimeOut = later;
    order->timeOutTime = 4;
    // An earlier time-out of 1 second is already armed, so the checks for the later order and 4
    // seconds show that starting an order replaces it.
    guard->StartTimeOutBehaviour(Order<AI_Behaviour>("Earlier"), 1);
    order->StartBehaviour(guard);
    EXPECT_EQ(start->runs, 1);
    EXPECT_EQ(start->objectUsing.get(), guard->gameObject());
    EXPECT_EQ(guard->currentBehaviour.get(), order);
    EXPECT_EQ(order->currentController.get(), guard);
    EXPECT_EQ(guard->timeOutBehave.get(), later);
    EXPECT_FLOAT_EQ(guard->maxTime, 4);
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard));
    // The time-out starts the next order once 4 s have been counted.
    Step(119);
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard));
    // 119 steps are about 3.97 seconds, still short of 4; two more make about 4.03 and let the
    // next order start.
    Step(2);
    EXPECT_TRUE(CurrentAs<AI_State_Flipping>(guard));
    EXPECT_EQ(guard->currentBehaviour.get(), later);
}

TEST_F(EnemyOrdersTest, RefusedOnAnArrestedEnemyADisabledOrderAndAnInactiveOne) {
    struct Case {
        const char* what;
        bool arrested, disabled, inactive, forceIdle;
        bool started, switched;
    };
    for (const Case& c : {Case{"plain", false, false, false, false, true, true},
                          Case{"arrested enemy", true, false, false, false, false, false},
                          Case{"disabled order", false, true, false, false, false, false},
                          Case{"inactive order", false, false, true, false, false, false},
                          Case{"forceIdle", false, false, false, true, true, false}}) {
        EnemyController* e = Guard(10);
        // The arrest state alone makes this enemy refuse. The other cases hold a probe, which can
        // be left, so their refusals come from the order.
        auto held = c.arrested ? StatePtr<EnemyController>(std::make_shared<AI_State_Arrest>())
                               : StatePtr<EnemyController>(std::make_shared<ProbeEnemyState>());
        e->stateMachine->SwitchState(held);
        auto* order = Order<AI_Behaviour_Idle>();
        // With a next order in place, useTmCoroutine shows whether the start got as far as arming
        // the time-out.
        order->onTimeOut = Order<AI_Behaviour>("Next");
        order->forceIdle = c.forceIdle;
        ProbeAction* start = MakeProbe("start");
        order->onStartAction = start;
        if (c.disabled) order->SetEnabled(false);
        if (c.inactive) order->gameObject()->SetActive(false);
        order->StartBehaviour(e);
        EXPECT_EQ(start->runs, c.started ? 1 : 0) << c.what;
        EXPECT_EQ(e->currentBehaviour.get() == order, c.started) << c.what;
        EXPECT_EQ(e->useTmCoroutine, c.started) << c.what;
        // Compares the state objects themselves. With forceIdle the order starts fully, with
        // action and time-out, yet the held state stays.
        EXPECT_EQ(Current(e) != held, c.switched) << c.what;
    }
}

TEST_F(EnemyOrdersTest, TheDelayedActionFiresOnceAfterItsDelay) {
    auto* order = Order<AI_Behaviour_Idle>();
    ProbeAction* later = MakeProbe("later");
    order->afterTimeStartAction = later;
    order->startActionAfterThisTime = 0.5f;
    order->StartBehaviour(guard);
    Step(15);  // exactly 0.5 s: not more
    EXPECT_EQ(later->runs, 0);
    Step();
    EXPECT_EQ(later->runs, 1);
    // Unlike the start action, the delayed one is run without a using object.
    EXPECT_EQ(later->objectUsing.get(), nullptr);
    // Another full second, twice the delay, shows that the action does not repeat.
    Step(30);
    EXPECT_EQ(later->runs, 1);
}

TEST_F(EnemyOrdersTest, GoToSpeedsFromTheChoiceOrTheCustomValue) {
    struct Case {
        bool useCustom;
        movementType type;
        float custom;
        float topSpeed;  // the motor's current maximum on entry
    };
    // The custom value counts only when useCustom is set: NONE with 9 stays at 3, while RUN with a
    // custom 4 gives 4 and not 12. A custom value of -1 leaves the speed as it was.
    for (const Case& c : {Case{false, movementType::RUN, -1, 12}, Case{false, movementType::NORMAL, -1, 7.5f},
                          Case{false, movementType::SLOW, -1, 5}, Case{false, movementType::NONE, 9, 3},
                          Case{true, movementType::RUN, 4, 4}, Case{true, movementType::RUN, -1, 3}}) {
        EnemyController* e = Guard(20);
        // A known speed to start from, so that the cases expecting 3 mean the order left it alone.
        e->motor->currentmaxSpeed = 3;
        auto* order = Order<AI_Behaviour_Goto>();
        order->goToPoint = Point(40);
        order->useCustomSpeed = c.useCustom;
        order->movementSpeed = c.type;
        order->customSpeed = c.custom;
        order->StartBehaviour(e);
        ASSERT_TRUE(CurrentAs<AI_State_GoToPoint>(e));
        EXPECT_FLOAT_EQ(e->motor->currentmaxSpeed, c.topSpeed) << static_cast<int>(c.type) << " " << c.custom;
    }
}

TEST_F(EnemyOrdersTest, FacingOrdersTurnFirstAndTheIdleStateTurnsItself) {
    auto* aim = Order<AI_Behaviour_Aim>();
    aim->turnedRight = false;
    aim->StartBehaviour(guard);
    // No step runs in between, so the turn has to happen inside StartBehaviour.
    EXPECT_FALSE(guard->isGoingRight());
    EXPECT_TRUE(CurrentAs<AI_State_Aim>(guard));
    auto* idle = Order<AI_Behaviour_Idle>();
    idle->turnedRight = true;
    idle->playIdleInSeq = true;
    idle->StartBehaviour(guard);
    EXPECT_TRUE(guard->isGoingRight());
    ASSERT_TRUE(CurrentAs<AI_State_Idle>(guard));
    EXPECT_TRUE(CurrentAs<AI_State_Idle>(guard)->playInSeq);
}

TEST_F(EnemyOrdersTest, ASearchingMoveSearchesForTheSpawningChildOrTheControlledOneOrWarns) {
    engine::LogCapture log;
    auto* order = Order<AI_Behaviour_Searching_Move>("Searcher");
    order->point = Point(5);
    order->StartBehaviour(guard);
    // Neither child has been made yet, so there is nobody to search for. The order warns but still
    // becomes the current one.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Search not activated because chased object was not set for Searcher"));
    EXPECT_EQ(guard->currentBehaviour.get(), order);
    CharacterControler* girl = Walker("Girl", CharacterType::girl);
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    CharacterControler::currentlyControlling(boy);
    // The girl is the referring target while the boy is the controlled child, so finding her in
    // the search shows which of the two comes first.
    guard->SetReferringTarget(girl->gameObject());
    order->StartBehaviour(guard);
    ASSERT_TRUE(CurrentAs<AI_State_Search>(guard));
    EXPECT_EQ(CurrentAs<AI_State_Search>(guard)->chased.get(), girl);
    EXPECT_TRUE(dynamic_cast<AI_State_GoToPoint*>(CurrentAs<AI_State_Search>(guard)->lastState.get()));
    // The referring target is used up by the start. That is why the second start below falls back
    // to the controlled boy.
    EXPECT_EQ(guard->lastReferringTarget(), nullptr);
    // A search is locked; only a forced state takes the guard out of it.
    guard->stateMachine->ForceState(std::make_shared<AI_State_Idle>());
    order->StartBehaviour(guard);
    ASSERT_TRUE(CurrentAs<AI_State_Search>(guard));
    EXPECT_EQ(CurrentAs<AI_State_Search>(guard)->chased.get(), boy);
}

TEST_F(EnemyOrdersTest, AOneTimePlayerTriggerStartsItsOrderForTheFirstAcceptedChildOnly) {
    CharacterControler* girl = Walker("Girl", CharacterType::girl);
    CharacterControler* boy = Walker("Boy", CharacterType::boy);
    auto* trigger = Zone<PlayerTrigger>("Untagged");
    trigger->target = guard;
    auto* order = Order<AI_Behaviour_Idle>();
    trigger->behaviour = order;
    trigger->recognizeBoyOrGirl = true;
    trigger->boyOrGirl = CharacterType::girl;
    // A child of the wrong kind neither starts the order nor uses up the trigger, which still
    // works for the girl next.
    trigger->OnTriggerEnter2D(ColliderOf(boy));
    EXPECT_FALSE(guard->currentBehaviour);
    trigger->OnTriggerEnter2D(ColliderOf(girl));
    EXPECT_EQ(guard->currentBehaviour.get(), order);
    // Emptied by hand, so that a second start of the same order would show.
    guard->currentBehaviour = nullptr;
    trigger->OnTriggerEnter2D(ColliderOf(girl));
    EXPECT_FALSE(guard->currentBehaviour) << "used";
    trigger->ResetTrigger();
    trigger->onlyInPair = true;
    trigger->OnTriggerEnter2D(ColliderOf(girl));
    EXPECT_FALSE(guard->currentBehaviour) << "not in a pair";
    girl->myState.roleInPair = CharacterState::Role::Lead;
    // No reset is needed here, because the refused entry outside a pair did not use up the
    // trigger. The Lead role is what now counts as being in a pair.
    trigger->OnTriggerEnter2D(ColliderOf(girl));
    EXPECT_EQ(guard->currentBehaviour.get(), order);
}

TEST_F(EnemyOrdersTest, TheStageStarterStartsAtTheEndOfTheFrameButNotOnARestoredEnemy) {
    struct Case {
        const char* what;
        bool restored;
    };
    for (const Case& c : {Case{"fresh", false}, Case{"restored", true}}) {
        EnemyController* e = Guard(30);
        auto held = std::make_shared<ProbeEnemyState>();
        // A state held before the starter runs is what marks the enemy as restored; the starter
        // must leave both that state and the current order alone.
        if (c.restored) e->stateMachine->ForceState(held);
        auto* order = Order<AI_Behaviour_Idle>();
        engine::GameObject* go = engine::GameObject::Create("Starter");
        // Kept inactive until its fields are filled, because activation is when the starter
        // decides whether and when to start.
        go->SetActive(false);
        auto* starter = go->AddComponent<StartBehaviour>();
        starter->nextBehaviour = order;
        starter->enemyController = e;
        starter->UseAtStartup = true;
        starter->UseOnce = true;  // enabled outside a load, it would start at once
        go->SetActive(true);
        Step(2);
        EXPECT_EQ(e->currentBehaviour.get() == order, !c.restored) << c.what;
        EXPECT_EQ(Current(e) == held, c.restored) << c.what;
    }
}

}  // namespace
}  // namespace tavlin::test
