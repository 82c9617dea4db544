// The controller's registration rules, its first states, falling out of the world and toppling.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/register_engine.h"
#include "engine/render/camera.h"
#include "engine/scene/build_settings.h"
#include "engine/ui/debug_gui.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_running_jump.h"
#include "game/character_states/state_topple.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_watch_window.h"
#include "game/characters/animations.h"
#include "game/characters/character_motor.h"
#include "game/scripting/game_start_action.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogType;

// Counts only entries whose type and whole text both match, so a longer message that contains the
// text does not count. That lets the tests prove that something was logged exactly once, not
// merely that it appeared.
int CountExact(const engine::LogCapture& log, LogType type, const std::string& text) {
    int n = 0;
    for (const auto& e : log.entries())
        if (e.type == type && e.text == text) ++n;
    return n;
}

using CharacterControlerTest = ChildrenTest;

// One row of the first-run test. The authored flags say which child is created already controlled;
// with neither set the boy is expected to end up controlled, and with one set that child is.
struct StartCase {
    bool boyAuthored, girlAuthored;
    bool boyControlled;  // expected after both first runs
};

TEST_F(CharacterControlerTest, FirstRunGivesTheControlledChildFreeMovementAndTheOtherWaits) {
    // The rows share one fixture, so each resets the engine, registers the components again and
    // builds a new root. Otherwise the children of the row before would still be around when the
    // new ones register.
    for (StartCase c : {StartCase{false, false, true}, StartCase{false, true, false}, StartCase{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "boy authored " << c.boyAuthored << ", girl authored " << c.girlAuthored);
        engine::Engine::Reset();
        RegisterGameComponents();
        MakeReadyRoot();
        // Made inside the loop and after the reset, so the exact counts at the end of the row see
        // only this row's messages.
        engine::LogCapture log;
        // The girl first: her run must not decide for the boy before his has run.
        CharacterControler* girl = Girl(c.girlAuthored);
        CharacterControler* boy = Boy(c.boyAuthored);
        Step(2);
        CharacterControler* controlled = c.boyControlled ? boy : girl;
        CharacterControler* waiting = c.boyControlled ? girl : boy;
        EXPECT_EQ(CharacterControler::currentlyControlling(), controlled);
        EXPECT_TRUE(controlled->myState.isControlled);
        EXPECT_FALSE(waiting->myState.isControlled);
        EXPECT_TRUE(controlled->IsInState<State_FreeMove>());
        EXPECT_TRUE(waiting->IsInState<State_Wait>());
        EXPECT_TRUE(CharacterControler::CharactersReady());
        EXPECT_EQ(CharacterControler::GetCurrentCharacter(), controlled);
        EXPECT_EQ(boy->getOtherCharacter(), girl);
        EXPECT_EQ(girl->getOtherCharacter(), boy);
        // The two lines record the order of the first runs. The girl runs first and reports the
        // boy as not ready, then the boy runs and finds both ready. That is also why "Characters
        // ready" is logged once with False and once with True.
        EXPECT_EQ(CountExact(log, LogType::Log, "My type is boy, Boy Ready: True, GirlReady True"), 1);
        EXPECT_EQ(CountExact(log, LogType::Log, "My type is girl, Boy Ready: False, GirlReady True"), 1);
        EXPECT_EQ(CountExact(log, LogType::Log, "Characters ready False"), 1);
        EXPECT_EQ(CountExact(log, LogType::Log, "Characters ready True"), 1);
    }
}

TEST_F(CharacterControlerTest, SecondBoyWarnsAndStaysUnregisteredSecondGirlReplacesSilently) {
    engine::LogCapture log;
    CharacterControler* boy1 = Boy();
    // Created under another name but with the same type, because registration goes by type. The
    // first boy keeps the slot and the second is left out of it with a warning.
    CharacterControler* boy2 = Child("Boy2", CharacterType::boy);
    EXPECT_EQ(CharacterControler::boy.get(), boy1);
    EXPECT_NE(CharacterControler::boy.get(), boy2);
    EXPECT_EQ(CountExact(log, LogType::Warning, "Attempt two assign boy two times! Check character settings!"), 1);

    // Drops the boy's warning, so that the zero expected below speaks only for the two girls.
    log.Clear();
    Girl();
    CharacterControler* girl2 = Child("Girl2", CharacterType::girl);
    EXPECT_EQ(CharacterControler::girl.get(), girl2);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(CharacterControlerTest, ChildOfANewStageRegistersInPlaceOfADestroyedOne) {
    CharacterControler* oldBoy = Boy();
    // Destroyed at once rather than at the end of a frame, so the shared reference must already
    // read as null on the next line and the new boy finds the slot free.
    engine::DestroyNow(oldBoy->gameObject());
    EXPECT_EQ(CharacterControler::boy.get(), nullptr);
    engine::LogCapture log;
    CharacterControler* newBoy = Boy();
    EXPECT_EQ(CharacterControler::boy.get(), newBoy);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// No frame is stepped here: a child authored as controlled has to be current as soon as it is
// created, before its first run. Asking for the type that has no child gives null.
TEST_F(CharacterControlerTest, AuthoredControlledChildIsCurrentAtCreation) {
    CharacterControler* girl = Girl(true);
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
    EXPECT_EQ(CharacterControler::GetController(CharacterType::girl), girl);
    EXPECT_EQ(CharacterControler::GetController(CharacterType::boy), nullptr);
}

TEST_F(CharacterControlerTest, ReverRoleSwapsLeadAndFollowAndMakesAloneFollow) {
    CharacterControler* boy = Boy();
    using Role = CharacterState::Role;
    // Reversing is not its own inverse for a child who is alone: Alone becomes Follow, and a
    // second reversal would give Lead, not Alone again.
    for (auto [from, to] : {std::pair{Role::Follow, Role::Lead}, std::pair{Role::Lead, Role::Follow},
                            std::pair{Role::Alone, Role::Follow}}) {
        boy->myState.roleInPair = from;
        CharacterControler::ReverRole(boy);
        EXPECT_EQ(boy->myState.roleInPair, to);
    }
}

TEST_F(CharacterControlerTest, StageStartChainsRunWithTheControlledChildAsCaller) {
    CharacterControler* boy = Boy();
    Girl();
    engine::GameObject* chains = engine::GameObject::Create("Chains");
    auto* start = chains->AddComponent<GameplayAction>();
    auto* loaded = chains->AddComponent<GameplayAction>();
    // The two chains are separate components on one object, so each keeps its own record of who
    // used it.
    auto* stage = engine::GameObject::Create("GameStartAction")->AddComponent<GameStartAction>();
    stage->startAction = start;
    stage->onStageLoaded = loaded;
    // Two frames let both children make their first run. Neither is authored as controlled, so the
    // boy is, and he is the caller expected below.
    Step(2);
    // Raised by hand in place of a real stage load; the frame after it gives the chains time to
    // run before their caller is read.
    StageLoader::instance()->OnLoadEnd.Raise();
    Step();
    EXPECT_EQ(start->objectUsing.get(), boy->gameObject());
    EXPECT_EQ(loaded->objectUsing.get(), boy->gameObject());
}

TEST_F(CharacterControlerTest, DebugLabelShowsTheStateUnderTheChild) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    // The tag matters: the test later looks the camera up through Camera::main to work out where
    // the label should be.
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    CharacterControler* boy = Boy();
    Girl();
    Step(2);
    // The callback captures the boy by raw pointer, so it is removed right after the single pass
    // and cannot run once he is gone. One pass must leave exactly one recorded call.
    int token = engine::DebugGui::Add([boy] { boy->OnGuiFunction(); });
    engine::DebugGui::RunPass();
    engine::DebugGui::Remove(token);
    ASSERT_EQ(engine::DebugGui::calls().size(), 1u);
    const auto& label = engine::DebugGui::calls()[0];
    EXPECT_EQ(label.text, "State_FreeMove");
    EXPECT_FLOAT_EQ(label.rect.width, 120);
    EXPECT_FLOAT_EQ(label.rect.height, 50);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(label.rect.x, camera->WorldToScreenPoint({0, 0, 0}).x);
    // Screen points count up from the bottom while label rectangles count down from the top, hence
    // the subtraction from the screen height. The label starts at the point two units below the
    // boy, who stands at the origin.
    EXPECT_FLOAT_EQ(label.rect.y, engine::Application::screenHeight() - camera->WorldToScreenPoint({0, -2, 0}).y);
}

// ---- the first stage: its children, and falling out of the world ----

class StageOneTest : public ChildrenTest {
protected:
    // The build settings and data path are in place before the base fixture starts. If the
    // settings fail to load, the fatal assertion ends this set-up and gtest skips the test body.
    void SetUp() override {
        ASSERT_TRUE(engine::BuildSettings::Load(std::string(TAVLIN_SOURCE_DIR) + "/data"));
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
        ChildrenTest::SetUp();
        engine::RegisterEngineComponents();
    }
    // Undone in the opposite order: the base fixture goes first, and then the static build
    // settings are cleared so that they do not reach the next test.
    void TearDown() override {
        ChildrenTest::TearDown();
        engine::BuildSettings::Reset();
    }
};

TEST_F(StageOneTest, ChildBelowTheWorldRestartsTheStageOnceAtCheckpointZero) {
    EnterScene(2);
    Girl(false, -1);
    CharacterControler* boy = Boy(false, 1);
    Step(2);
    ASSERT_TRUE(TavlinGame::gameplayReady());
    engine::LogCapture log;
    // Half a unit below the limit. The test of the child who stays uses -9999.5, so the two
    // together pin the limit to within one unit.
    boy->transform()->SetPosition({1, -10000.5f, 0});
    Step();
    EXPECT_EQ(CountExact(log, LogType::Log, "Loading stage 2 at checkpoint 0 (run-time saves deleted)"), 1);
    // Checked right after the single frame: gameplay stops being ready as soon as the restart is
    // requested, not when the new stage arrives.
    EXPECT_FALSE(TavlinGame::gameplayReady());
    // The full way: interim scene, half a second, then the stage activates.
    Step(40);
    EXPECT_EQ(CountExact(log, LogType::Log, "Loading stage 2 at checkpoint 0 (run-time saves deleted)"), 1);
    // The stage came back from its start: its own boy stands on its ground.
    ASSERT_TRUE(CharacterControler::boy);
    // The old pointer is only compared, not followed, since its object went with the old stage.
    EXPECT_NE(CharacterControler::boy.get(), boy);
    EXPECT_GT(CharacterControler::boy->transform()->position().y, -1.f);
}

TEST_F(StageOneTest, StageChildrenStandOnTheirGround) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(2));
    Step(60);
    // Both references are asserted before use, because a stage that failed to bring in a child
    // would leave one of them null. The name is printed so that a failure says which child was
    // meant.
    for (CharacterControler* c : {CharacterControler::boy.get(), CharacterControler::girl.get()}) {
        ASSERT_TRUE(c);
        EXPECT_NEAR(c->transform()->position().y, -0.4f, 0.05f) << c->gameObject()->name();
        ASSERT_TRUE(c->movement);
        EXPECT_TRUE(c->movement->isGrounded) << c->gameObject()->name();
        EXPECT_TRUE(c->animator && c->animator->playSounds);
    }
    EXPECT_TRUE(CharacterControler::boy->IsInState<State_FreeMove>());
    EXPECT_TRUE(CharacterControler::girl->IsInState<State_Wait>());
}

TEST_F(StageOneTest, ChildJustAboveTheLimitStays) {
    EnterScene(1);
    CharacterControler* boy = Boy(false, 1);
    Girl(false, -1);
    Step(2);
    engine::LogCapture log;
    boy->transform()->SetPosition({1, -9999.5f, 0});
    // Several frames, so a restart that came late would show as well. The log is searched for the
    // start of the message only, which catches a load of any stage at any checkpoint.
    Step(3);
    EXPECT_FALSE(log.Contains("Loading stage"));
    EXPECT_EQ(CharacterControler::boy.get(), boy);
}

// ---- toppling ----

TEST_F(CharacterControlerTest, ToppleOnlyForTheControlledChildWithoutAnArrest) {
    // Neither child is authored as controlled, so after two frames the boy is. The girl is
    // therefore refused because she is not controlled, before the arrest comes into play.
    CharacterControler* boy = Boy();
    CharacterControler* girl = Girl();
    Step(2);
    ASSERT_TRUE(boy->IsInState<State_FreeMove>());
    EXPECT_FALSE(girl->CanSwitchToTopple());
    EXPECT_TRUE(boy->CanSwitchToTopple());

    TavlinGame::arrest = true;
    EXPECT_FALSE(boy->CanSwitchToTopple());
    // The switch applies the same rule as the question before it: asked for during an arrest, it
    // leaves the boy in free movement.
    boy->SwitchToTopple();
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
    // The arrest flag is static, so it has to be taken back by hand before the topple that should
    // succeed.
    TavlinGame::arrest = false;

    boy->SwitchToTopple();
    ASSERT_TRUE(boy->IsInState<State_Topple>());
    auto* topple = static_cast<State_Topple*>(boy->currentState().get());
    // The topple state keeps the state it interrupted, here the free movement the boy was in when
    // he stumbled.
    EXPECT_TRUE(dynamic_cast<State_FreeMove*>(topple->currentMachineState.get()));
    EXPECT_EQ(topple->leadTag, "topple");
    // No second stumble while stumbling, climbing or in a running jump.
    EXPECT_FALSE(boy->CanSwitchToTopple());
    boy->stateMachine->SwitchState(std::make_shared<State_RunningJump>());
    EXPECT_FALSE(boy->CanSwitchToTopple());
}

TEST_F(CharacterControlerTest, ScriptedWalkOntoAWindowFloatsInsteadOfToppling) {
    engine::LogCapture quiet;
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    CharacterMotor* motor = boy->movement.get();
    Step(2);
    // The walk carries the state to enter on arrival, here watching a window, and that target is
    // what sets this walk apart from an ordinary one.
    auto walk = std::make_shared<State_GoToPoint>(1.f, engine::Vector3{5, 0, 0}, std::make_shared<State_WatchWindow>(),
                                                  std::vector<std::string>{}, std::vector<std::string>{}, false, false);
    boy->stateMachine->SwitchState(walk);
    EXPECT_FALSE(boy->CanSwitchToTopple());
    // Without gravity the motor no longer tests for ground ahead, so a missing floor does not stop
    // the walk. The mode is read after the question above, so the test does not tell which of the
    // two calls changed it; keep their order.
    EXPECT_EQ(motor->mode(), CharacterMotor::MovementMode::NoGravity);
}

TEST_F(CharacterControlerTest, LightEdgeTopplesOnlyFromFreeMovement) {
    CharacterControler* boy = Boy(true);
    Step(2);
    // The answer reports whether he toppled, and the state has changed by the time the call
    // returns, with no frame in between. The tag passed in takes the place of the plain "topple".
    ASSERT_TRUE(boy->ToppleAtLightEdge("toppleLight"));
    auto* topple = dynamic_cast<State_Topple*>(boy->currentState().get());
    ASSERT_TRUE(topple);
    EXPECT_EQ(topple->leadTag, "toppleLight");
    // Refused now because he is already toppling, which is no longer free movement.
    EXPECT_FALSE(boy->ToppleAtLightEdge("toppleLight"));
}

}  // namespace
}  // namespace tavlin::test
