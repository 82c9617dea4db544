// The enemy controller: its behaviour time-out, slope zones, pool return, chasing rule, the
// child that spawned it, the log lines of its states and end, and its debug label.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/debug_gui.h"
#include "game/debug/debug_settings_manager.h"
#include "game/tavlin_game.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/enemies/ground_angle.h"
#include "game/pools/simple_poolable.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

// Puts guards into set situations and reads the controller's fields, its current state, captured
// log lines and recorded GUI calls. The time-out cases arm an order that merely counts its starts,
// so the guard's state stays with the probe, whose canChangeFrom decides whether it may be left.
// Other tests call the trigger methods or raise the pool event directly instead of waiting for the
// engine to do so. Cutscene, pause and arrest are game-wide and outlast a guard, so they have to
// be put back before the next test runs.
class CountingOrder : public AI_Behaviour {
public:
    int starts = 0;
    void StartBehaviour(EnemyController*) override { ++starts; }
};

class EnemyControllerTest : public EnemyTest {
protected:
    // The arrest flag is static and would carry over into later tests. Clearing it here also
    // covers a test that ends early on a failed assertion, since the teardown still runs.
    void TearDown() override {
        TavlinGame::arrest = false;
        EnemyTest::TearDown();
    }
};

// The defaults describe a guard that nothing holds up, and a case sets at most one hindrance, so a
// failure points to a single rule.
struct TimeOutCase {
    const char* what;
    bool gateShut = false;    // a cutscene shows for the whole run
    bool paused = false;
    bool arrest = false;
    bool noState = false;
    float refuseFor = 0;      // the current state refuses changes for this long first
    float expected = -1;      // seconds after arming at which the order starts; -1: never in 5 s
};

class EnemyTimeOut : public EnemyControllerTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(EnemyTimeOut, CountsOnlyWhileTheStateCanBeLeftAndNothingHoldsTheGame) {
    const TimeOutCase& c = GetParam();
    EnemyController* guard = Guard(0);
    Step();
    auto* next = Order<CountingOrder>();
    auto probe = std::make_shared<ProbeEnemyState>();
    if (!c.noState) guard->stateMachine->SwitchState(probe);
    guard->StartTimeOutBehaviour(next, 2);
    // The holds are set after arming, so they act on a count-down that is already running and not
    // on whether it can be armed.
    if (c.gateShut) TavlinGame::SetCutscene(true);
    if (c.paused) TavlinGame::gameplayPaused(true);
    TavlinGame::arrest = c.arrest;
    probe->canChangeFrom = c.refuseFor <= 0;
    float t = 0;
    float startedAt = -1;
    const float dt = engine::Engine::kHeadlessFrame;
    // The loop ends at the first start or after 5 seconds, well past the latest expected start at
    // 3.
    while (t < 5 && startedAt < 0) {
        // Checked before the step, so the state can be left from the first frame that begins at or
        // after refuseFor.
        if (t >= c.refuseFor) probe->canChangeFrom = true;
        Step();
        t += dt;
        if (next->starts > 0) startedAt = t;
    }
    if (c.expected < 0) {
        EXPECT_EQ(next->starts, 0) << c.what;
        // A held count-down stays armed; it is not dropped, and could go on once the hold ends.
        EXPECT_TRUE(guard->useTmCoroutine) << c.what;
    } else {
        EXPECT_EQ(next->starts, 1) << c.what;
        // A start is noticed only after the step in which it happens, and t adds up whole frames,
        // hence the tolerance of two frames.
        EXPECT_NEAR(startedAt, c.expected, 2 * dt) << c.what;
        EXPECT_FALSE(guard->useTmCoroutine) << c.what;
    }
    // Both switches are game-wide. The checks above are all EXPECTs, which do not leave the
    // function, so these lines are reached after a failure as well.
    TavlinGame::SetCutscene(false);
    TavlinGame::gameplayPaused(false);
}

// In the last case the first second does not count because the state refuses to be left: 1 + 2
// gives a start at 3 seconds.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyTimeOut,
                         ::testing::Values(TimeOutCase{"counts freely", false, false, false, false, 0, 2},
                                           TimeOutCase{"gate shut", true, false, false, false, 0, -1},
                                           TimeOutCase{"paused", false, true, false, false, 0, -1},
                                           TimeOutCase{"arrest", false, false, true, false, 0, -1},
                                           TimeOutCase{"no state", false, false, false, true, 0, -1},
                                           TimeOutCase{"refusing 1 s of 2 s", false, false, false, false, 1, 3}));

TEST_F(EnemyControllerTest, ArmingWithoutAnOrderKeepsTheArmedTimeOutAndStoppingDisarms) {
    EnemyController* guard = Guard(0);
    auto* first = Order<CountingOrder>();
    guard->StartTimeOutBehaviour(first, 4);
    // Stands for one second already counted. If arming without an order restarted the count, tm
    // would no longer be 1.
    guard->tm = 1;
    guard->StartTimeOutBehaviour(nullptr, 9);
    EXPECT_TRUE(guard->useTmCoroutine);
    EXPECT_EQ(guard->timeOutBehave.get(), first);
    EXPECT_FLOAT_EQ(guard->maxTime, 4);
    EXPECT_FLOAT_EQ(guard->tm, 1);
    guard->StopTimeOutCountDown();
    EXPECT_FALSE(guard->useTmCoroutine);
    EXPECT_FALSE(guard->timeOutBehave);
}

TEST_F(EnemyControllerTest, LeavingTheFirstOfTwoSlopeZonesKeepsTheSecondsValuesEvenWhenEqual) {
    struct Case {
        const char* what;
        float second;  // the second zone's modifier
    };
    // With 0.3 in both zones, the motor's value cannot tell which zone set it. The second case
    // therefore fails an exit that compares values instead of zones.
    for (const Case& c : {Case{"other values", 0.6f}, Case{"the same values", 0.3f}}) {
        EnemyController* guard = Guard(0);
        CharacterMotor* motor = guard->motor.get();
        auto* first = Zone<GroundAngle>("GroundAngle", 0, 0, "First");
        first->type = GroundAngle::AngleType::ByHand;
        first->downHill = false;
        first->modifier = 0.3f;
        auto* second = Zone<GroundAngle>("GroundAngle", 0, 0, "Second");
        second->type = GroundAngle::AngleType::ByHand;
        second->downHill = false;
        second->modifier = c.second;
        guard->OnTriggerEnter2D(ColliderOf(first));
        guard->OnTriggerEnter2D(ColliderOf(second));
        guard->OnTriggerExit2D(ColliderOf(first));
        EXPECT_FLOAT_EQ(motor->modifier, c.second) << c.what;
        // With no zone left the modifier returns to 0.
        guard->OnTriggerExit2D(ColliderOf(second));
        EXPECT_FLOAT_EQ(motor->modifier, 0) << c.what;
    }
}

TEST_F(EnemyControllerTest, SlopeKindsSetTheirValuesWhenTheZoneFirstRuns) {
    struct Case {
        GroundAngle::AngleType type;
        bool downHill;
        float modifier;
    };
    for (const Case& c : {Case{GroundAngle::AngleType::UpHill30, false, 0.3f}, Case{GroundAngle::AngleType::DownHill30, true, 0.3f},
                          Case{GroundAngle::AngleType::UpHill15, false, 0.15f}, Case{GroundAngle::AngleType::DownHill15, true, 0.15f},
                          Case{GroundAngle::AngleType::ByHand, false, 0.7f}}) {
        auto* zone = Zone<GroundAngle>("GroundAngle");
        zone->type = c.type;
        // These values contradict the fixed kinds, so a match after the step shows that the zone's
        // first run replaced them. ByHand has to keep the 0.7. The kind must be set before that
        // step.
        zone->downHill = false;
        zone->modifier = 0.7f;
        Step();
        EXPECT_EQ(zone->downHill, c.downHill) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(zone->modifier, c.modifier) << static_cast<int>(c.type);
    }
}

TEST_F(EnemyControllerTest, BackInThePoolTheEnemyDropsItsStateWithoutLeavingIt) {
    engine::GameObject* go = engine::GameObject::Create("Pooled");
    // The object is assembled while inactive, so the controller wakes with the motor and the
    // poolable already beside it and can listen for the return to the pool.
    go->SetActive(false);
    go->AddComponent<CharacterMotor>();
    auto* pool = go->AddComponent<SimplePoolable>();
    auto* guard = go->AddComponent<EnemyController>();
    go->SetActive(true);
    auto probe = std::make_shared<ProbeEnemyState>();
    guard->stateMachine->SwitchState(probe);
    // The return drops the state without calling its ExitState, so a state must not rely on its
    // exit for clean-up when its enemy is pooled.
    pool->OnReturnedToPool.Raise();
    EXPECT_FALSE(Current(guard));
    EXPECT_EQ(probe->exits, 0);
    auto next = std::make_shared<ProbeEnemyState>();
    guard->stateMachine->SwitchState(next);
    EXPECT_EQ(next->enters, 1);
    EXPECT_EQ(probe->exits, 0) << "the next state enters without an exit of the dropped one";
}

TEST_F(EnemyControllerTest, ChasesOnlyWhenAggressiveAndTheChildIsRedWhereOnlyRedCounts) {
    struct Case {
        bool hasBehaviour, agressive, onlyRed, childRed, expected;
    };
    CharacterControler* boy = Boy();
    // The guard chases when it has a permanent behaviour that is aggressive and either does not
    // ask for red or meets a red child. The case {true, true, true, false} fails on the last
    // condition alone.
    for (const Case& c : {Case{false, false, false, false, false}, Case{true, false, false, false, false},
                          Case{true, true, false, false, true}, Case{true, true, true, false, false},
                          Case{true, true, true, true, true}}) {
        EnemyController* guard = Guard(0);
        if (c.hasBehaviour) {
            auto* p = guard->gameObject()->AddComponent<AI_PermanentBehaviour>();
            p->agressive = c.agressive;
            p->reactOnlyToRed = c.onlyRed;
            guard->permanentBehaviour = p;
        }
        // The boy is shared by the cases, so his colour is written each time, false as well as
        // true.
        boy->myState.isRed = c.childRed;
        EXPECT_EQ(guard->CanChaseCharacter(*boy), c.expected)
            << c.hasBehaviour << c.agressive << c.onlyRed << c.childRed;
    }
}

TEST_F(EnemyControllerTest, TheReferringTargetIsTheUsingObjectsChildOrNone) {
    EnemyController* guard = Guard(0);
    CharacterControler* girl = Girl();
    guard->SetReferringTarget(girl->gameObject());
    EXPECT_EQ(guard->lastReferringTarget(), girl);
    // The girl is still stored here, so the null below shows that an object without a child clears
    // the target instead of leaving the old one.
    guard->SetReferringTarget(engine::GameObject::Create("Crate"));
    EXPECT_EQ(guard->lastReferringTarget(), nullptr);
}

TEST_F(EnemyControllerTest, StatesAndTheEndPositionAreLoggedAndKillMeRemovesTheEnemy) {
    engine::LogCapture log;
    EnemyController* guard = Guard(3, true, "Yard guard");
    Step();
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Yard guard state: AI_State_Idle"));
    // A success hands on to its fallback while it is entered: both states are logged.
    log.Clear();
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Success>(std::make_shared<AI_State_Idle>()));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Yard guard state: AI_State_Success"));
    // The first switch logged this same line, so the check proves something only because the log
    // was cleared in between.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Yard guard state: AI_State_Idle"));
    // The reference reads as empty once the object is destroyed, so it can be tested after the
    // step where a plain pointer could not.
    engine::Ref<engine::GameObject> go = guard->gameObject();
    guard->KillMe();
    Step();
    EXPECT_FALSE(go) << "the whole object is gone";
    // The end line is matched in two pieces around the height, which the steps may have changed; x
    // is still the 3 the guard was placed at.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Yard guard ends at (3.00, "));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, ") in AI_State_Idle"));
}

}  // namespace
}  // namespace tavlin::test

namespace tavlin::test {
namespace {

class EnemyDebugLabelTest : public EnemyTest {};

TEST_F(EnemyDebugLabelTest, TheLabelShowsTheStateInA120By50BoxAndLeavesWithTheEnemy) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // The label is placed through the main camera, which is found by this tag.
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    engine::GameObject* debug = engine::GameObject::Create("Debug");
    auto* manager = debug->AddComponent<DebugSettingsManager>();  // not usable: no stored switches
    const size_t before = manager->OnGUIFunctions.size();
    EnemyController* guard = Guard(2, true, "Labelled");
    Step();
    // The guard adds one drawing function to the manager during its first frame.
    EXPECT_EQ(manager->OnGUIFunctions.size(), before + 1);
    // Connects the manager's event to the GUI pass, so that RunPass calls the guard's label
    // function.
    const int token = engine::DebugGui::Add([&] { manager->OnGUIFunctions.Raise(); });
    engine::DebugGui::RunPass();
    EXPECT_TRUE(engine::DebugGui::calls().empty()) << "no state, no label";
    guard->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    engine::DebugGui::RunPass();
    ASSERT_EQ(engine::DebugGui::calls().size(), 1u);
    const auto& label = engine::DebugGui::calls()[0];
    EXPECT_EQ(label.text, "AI_State_Idle");
    EXPECT_FLOAT_EQ(label.rect.width, 120);
    EXPECT_FLOAT_EQ(label.rect.height, 50);
    const engine::Vector3 screen = camera->WorldToScreenPoint(guard->transform()->position());
    EXPECT_FLOAT_EQ(label.rect.x, screen.x);
    // Screen points count up from the bottom and GUI rectangles down from the top, so y is
    // mirrored: on a screen 720 high, a point at 300 gives a label at 420.
    EXPECT_FLOAT_EQ(label.rect.y, static_cast<float>(engine::Application::screenHeight()) - screen.y);
    engine::DestroyNow(guard->gameObject());
    // The guard must take its function out when destroyed, or the next GUI pass would call into an
    // enemy that is gone.
    EXPECT_EQ(manager->OnGUIFunctions.size(), before);
    // The added function refers to a local variable of this test, so it must be removed before the
    // test returns.
    engine::DebugGui::Remove(token);
}

}  // namespace
}  // namespace tavlin::test
