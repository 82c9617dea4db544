// The game-over sequence: the caught child's timeline (pose, camera, the circle in two stages,
// the restore), the blocked partner, the arrest pose and the burn before the next state.
#include <gtest/gtest.h>

#include "tests/game/bare_ladder.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_arrest.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_burning.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "engine/io/files.h"
#include "game/save/checkpoint_data.h"
#include "game/stage/stage_loader.h"
#include "game/hud/ending_effect_controller.h"
#include "tests/game/character_states/pair_fixture.h"
#include "tests/param_names.h"

namespace tavlin::test {
namespace {

// Puts a caught child through the game-over states on top of the pair fixture and reads the result
// from animation names, the iris scale, log lines and posted sounds. A test places the pair, may
// give the boy a camera with an iris, sets the loader's current checkpoint, switches the state and
// then steps frames until a condition holds. The arrest flag and the stage loader are reached
// through statics, so each test sets the values it depends on before the switch. The outcome turns
// on the checkpoint: a restore in place when the children get states back, otherwise a reload of
// the stage.
class GameOverTest : public PairTest {
protected:
    void SetUp() override {
        PairTest::SetUp();
        // The flag is static and outlives a test. One reload case ends with it still true, so it
        // is cleared on both sides of each test.
        TavlinGame::arrest = false;
    }
    void TearDown() override {
        // The path is empty unless Checkpoint() ran. It is set even for a checkpoint without a
        // save, so the delete may be asked for a file that was not written.
        if (!savedFile_.empty()) engine::Files::Delete(savedFile_);
        TavlinGame::arrest = false;
        PairTest::TearDown();
    }
    // The boy's follow camera with the iris effect under it.
    EndingEffectScript* GiveCamera(CharacterControler* c) {
        engine::GameObject* cam = engine::GameObject::Create(c->gameObject()->name() + "Camera");
        c->camera2D = cam->AddComponent<Pelvorn>();
        engine::GameObject* fx = engine::GameObject::Create("Iris");
        // The iris has to hang under the camera object: the default timeline test expects the
        // ending controller to end up with this very component.
        fx->transform()->SetParent(cam->transform());
        return fx->AddComponent<EndingEffectScript>();
    }
    static std::string Lead(const CharacterControler* c) {
        // With no animation on track 0 this gives an empty string, so a comparison with a pose
        // name simply fails.
        return std::string(c->animator->GetCurrentAnimationName(0).value_or(""));
    }
    // Checkpoint `id` of the stage, with a run-time file (no records) on disk unless `withSave`
    // is false; the file is removed by TearDown.
    CheckpointData* Checkpoint(int id, bool withSave) {
        auto* checkpoint = engine::GameObject::Create("Checkpoint")->AddComponent<CheckpointData>();
        checkpoint->checkpointID = id;
        // Each test its own file name: ctest runs the cases at once in one persistent folder.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("game_over_test_") + test->test_suite_name() + "_" + test->name() + "_";
        // Parameterized tests carry slashes in both names, for example "Cases/GameOverReloadTest",
        // which would turn the file name into a path with folders. Each slash becomes an
        // underscore.
        for (char& ch : name)
            if (ch == '/') ch = '_';
        checkpoint->saveFileName = name;
        // Ask for the path only after the id and file name are set; it is kept for TearDown.
        savedFile_ = checkpoint->GetGeneratedSaveFileName();
        if (withSave) {
            engine::Files::CreateDirectories(CheckpointData::generatedSaveDirectory());
            // The file exists but its list is empty, so restoring it gives no child a state. Tests
            // that want a restore in place supply the states through OnCheckpointRestored.
            engine::Files::WriteAllText(savedFile_, R"({"generatedParams":[]})");
        }
        return checkpoint;
    }
    std::string savedFile_;
    // Steps until the condition holds; the seconds it took.
    static float StepUntil(const std::function<bool()>& done, float limit = 10) {
        float t = 0;
        while (!done() && t < limit) {
            Step();
            t += engine::Engine::kHeadlessFrame;
        }
        return t;
    }
};

// A restore in place starts the children afresh: a routine of theirs started before the game
// over (a scripted walk) does not move a restored child, and the game over's own goes on.
TEST_F(GameOverTest, ARestoreInPlaceStopsTheChildrensEarlierRoutines) {
    MakePair(0, -3);
    EndingEffectScript* iris = GiveCamera(boy);
    StageLoader* loader = StageLoader::instance();
    loader->currentCheckpoint(1);
    Checkpoint(1, true);
    bool restored = false;
    // Stands in for the records the save lacks. ForceState is needed because the game-over states
    // refuse SwitchState, and without any state given back the loader would reload the stage
    // instead.
    loader->OnCheckpointRestored += [&](int) {
        restored = true;
        boy->stateMachine->ForceState(std::make_shared<State_FreeMove>());
        girl->stateMachine->ForceState(std::make_shared<State_Wait>());
        girl->transform()->SetPosition({-3, 0, 0});
    };
    // The walk idles until the restore, then writes x = 50 every frame, so a routine that survives
    // shows up in the position. The coroutine reads its capture through the lambda object, which
    // is why that is a named local and not a temporary.
    auto walkAfterRestore = [&](CharacterControler* child) -> engine::Routine {
        while (!restored) co_await engine::WaitForNextFrame{};
        for (;;) {
            child->transform()->SetPosition({50, 0, 0});
            co_await engine::WaitForNextFrame{};
        }
    };
    girl->StartRoutine(walkAfterRestore(girl));
    ASSERT_TRUE(boy->movement);
    // One walk runs on the girl's controller and one on the boy's movement component, so the stop
    // has to reach routines owned by either kind of component.
    boy->movement->StartRoutine(walkAfterRestore(boy));
    GameOverParameters request;
    request.target = boy;
    boy->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(request));
    StepUntil([&] { return restored; });
    ASSERT_TRUE(restored);
    // Forty frames also leave room for the iris to be cleared, which the default timeline shows
    // about 16 frames after the restore. That proves the game over's own routine survived the
    // stop.
    Step(40);
    EXPECT_NE(girl->transform()->position().x, 50) << "the partner's walk went on";
    EXPECT_NE(boy->transform()->position().x, 50) << "a component's routine went on";
    EXPECT_EQ(iris->scale, 0) << "the game over's own routine finished";
}

TEST_F(GameOverTest, TheDefaultTimelineAfterTheFirstCheckpointRestoresInPlace) {
    MakePair(0, -3);
    EndingEffectScript* iris = GiveCamera(boy);
    StageLoader* loader = StageLoader::instance();
    ASSERT_TRUE(loader && loader->endingEffectControler);
    EndingEffectController* ending = loader->endingEffectControler.get();
    loader->currentCheckpoint(1);
    Checkpoint(1, true);
    std::vector<int> restored;
    // What the checkpoint's records do: the children come back in their states.
    loader->OnCheckpointRestored += [&](int key) {
        restored.push_back(key);
        boy->stateMachine->ForceState(std::make_shared<State_FreeMove>());
        girl->stateMachine->ForceState(std::make_shared<State_Wait>());
    };
    int arrested = 0;
    // Adds 1 only when the event names the boy, so the later check for exactly 1 catches both a
    // missing and a repeated event.
    auto token = TavlinGame::OnPlayerArrested += [&](CharacterControler* c) { arrested += c == boy; };
    TavlinGame::arrest = true;

    GameOverParameters request;
    request.target = boy;
    // Entering the state takes effect within this call: the partner is blocked and posed before
    // any frame is stepped.
    boy->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(request));
    EXPECT_TRUE(girl->IsInState<State_Blocked>());
    EXPECT_EQ(Lead(girl), "PickUp") << "the partner's pose, tagged Hands";
    EXPECT_EQ(Lead(boy), "Idle") << "two frames of idle first";
    boy->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    girl->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    EXPECT_TRUE(boy->IsInState<State_ResponsibleForGameEnd>()) << "no switch leaves it";
    EXPECT_TRUE(girl->IsInState<State_Blocked>());

    Step(2);
    EXPECT_EQ(Lead(boy), "PickUp") << "then the Hands pose";
    EXPECT_EQ(Pelvorn::currentCamera.get(), boy->camera2D.get());
    EXPECT_FALSE(ending->IsActive());
    const float beforeCircle = StepUntil([&] { return ending->IsActive(); });
    EXPECT_NEAR(beforeCircle, 0.5f, 0.07f);
    EXPECT_EQ(ending->endingEffect.get(), iris);
    // The controller is inactive between the two stages, so the end of activity marks the end of
    // the first closing and the next wait measures the hold.
    const float firstClosing = StepUntil([&] { return !ending->IsActive(); });
    EXPECT_NEAR(firstClosing, 1.5f, 0.1f);
    EXPECT_FLOAT_EQ(iris->scale, 3.8f);
    const float hold = StepUntil([&] { return ending->IsActive(); });
    EXPECT_NEAR(hold, 0.75f, 0.07f);
    EXPECT_TRUE(restored.empty());
    StepUntil([&] { return !ending->IsActive(); });
    // The short limit is part of the test: the restore has to follow the second closing within 0.2
    // s, or the list is still empty at the check below.
    StepUntil([&] { return !restored.empty(); }, 0.2f);
    EXPECT_EQ(restored, std::vector<int>{1}) << "the last checkpoint, in place";
    StepUntil([&] { return arrested > 0; }, 0.2f);
    EXPECT_FALSE(TavlinGame::arrest);
    EXPECT_EQ(arrested, 1);
    EXPECT_GE(Posts("Stop_music_global", "Boy"), 1);
    EXPECT_FLOAT_EQ(iris->scale, 1000);
    // Thirteen frames must leave the scale alone and three more must clear it, which pins the half
    // second between the 14th and the 16th frame.
    Step(13);
    EXPECT_EQ(iris->scale, 1000);
    Step(3);
    EXPECT_EQ(iris->scale, 0) << "cleared half a second after the restore";
    // The event is static while the handler holds references to locals, so it must go before the
    // test returns. The only ASSERT stands before the subscription, so no early return skips this
    // line.
    TavlinGame::OnPlayerArrested.Unsubscribe(token);
}

// When there is nothing to go back to, the stage starts again from its start, saves kept.
struct ReloadCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of characters gtest
    // accepts there.
    const char* name;
    int checkpoint;       // the current checkpoint when the child is caught
    bool withSave;        // the checkpoint has a file (whose records give the children nothing)
    const char* warning;  // the line that says why, or none
};
using ::test_params::PrintTo;

class GameOverReloadTest : public GameOverTest, public ::testing::WithParamInterface<ReloadCase> {};

// The third case has a file, but no handler here forces states on the children, so it ends in a
// reload just like the case without a file.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverReloadTest,
    ::testing::Values(ReloadCase{"BeforeTheFirstCheckpoint", 0, false, nullptr},
                      ReloadCase{"CheckpointWithoutAnySave", 1, false, "Checkpoint 1 of stage 0 has no save"},
                      ReloadCase{"CheckpointWhoseSaveHoldsNoChild", 1, true, "Checkpoint 1 gave the children back no state"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(GameOverReloadTest, TheStageReloadsFromItsStartKeepingTheSaves) {
    const ReloadCase& c = GetParam();
    MakePair(0, -3);
    GiveCamera(boy);
    StageLoader::instance()->currentCheckpoint(c.checkpoint);
    if (c.checkpoint > 0) Checkpoint(c.checkpoint, c.withSave);
    TavlinGame::arrest = true;
    // Capturing has to begin before the switch, since the warnings and the loading line are read
    // from this log.
    engine::LogCapture log;
    GameOverParameters request;
    request.target = boy;
    // Skips the two idle frames of the default timeline, so the pose can be checked without a
    // step.
    request.dontDoIdleForAFrame = true;
    boy->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(request));
    EXPECT_EQ(Lead(boy), "PickUp") << "the pose at once";
    StepUntil([&] { return log.Contains("Loading stage"); }, 5);
    // Holds for all three cases: even with checkpoint 1 current, the stage is loaded at checkpoint
    // 0.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "at checkpoint 0"));
    EXPECT_FALSE(log.Contains("run-time saves deleted"));
    if (c.warning) {
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, c.warning));
    }
    if (c.checkpoint == 0) {
        EXPECT_TRUE(TavlinGame::arrest) << "the reload clears it, not the sequence";
    }
}

TEST_F(GameOverTest, RequestVariants) {
    struct Case {
        const char* what;
        bool block, onLadder;
        std::string mainTag;
        bool partnerBlocked, mainPosed;
    };
    for (const Case& c : {Case{"partner left alone", false, false, "Hands", false, true},
                          Case{"caught on a ladder", true, true, "Hands", true, false},
                          Case{"no pose asked", true, false, "", true, false}}) {
        SCOPED_TRACE(c.what);
        // gtest has already run SetUp once for the test; it is called again so that each case
        // builds its pair after a setup of its own.
        SetUp();
        MakePair(0, -3);
        // The boy has to be on the ladder before he is caught. The Hands tag is still requested,
        // yet the pose must not be applied.
        if (c.onLadder) boy->stateMachine->SwitchState(OnBareLadder());
        GameOverParameters request;
        request.target = boy;
        request.shouldBlockOtherPlayer = c.block;
        request.mainPlayerIdleAnimationTag = c.mainTag;
        boy->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(request));
        // Three frames get past the two idle ones, so a missing PickUp means the pose was withheld
        // and not merely late.
        Step(3);
        EXPECT_EQ(girl->IsInState<State_Blocked>(), c.partnerBlocked);
        EXPECT_EQ(Lead(boy) == "PickUp", c.mainPosed);
    }
}

TEST_F(GameOverTest, CaughtDuringASwitchKeepsRoutinesClearsTheFlagsAndStillHandsOverControl) {
    MakePair(0, -3);
    bool ran = false;
    // The flag comes in as a parameter because a coroutine copies its parameters into its own
    // frame, whereas captures stay in the lambda object.
    auto probe = [](bool* flag) -> engine::Routine {
        co_await engine::WaitForSeconds{0.2f};
        *flag = true;
    };
    boy->StartRoutine(probe(&ran));
    // Both statics are raised by hand to imitate a catch in the middle of a switch and of pairing;
    // entering the state must lower them at once.
    CharacterControler::switchInPogress(true);
    CharacterControler::gettingIntoPair = true;
    GameOverParameters request;
    // The state runs on the boy's machine but names the girl as target, so control has to move to
    // her.
    request.target = girl;
    request.shouldBlockOtherPlayer = false;
    boy->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(request));
    EXPECT_FALSE(CharacterControler::switchInPogress());
    EXPECT_FALSE(CharacterControler::gettingIntoPair);
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
    // Ten frames outlast the probe's 0.2 s wait.
    Step(10);
    EXPECT_TRUE(ran) << "the running routine was not stopped";
}

TEST_F(GameOverTest, WithoutTheEndingEffectTheAttemptStillEnds) {
    MakePair(0, -3);
    // Removed before the switch, so the sequence finds no controller when it starts. It must log
    // an error and still reach the reload, which checkpoint 0 makes visible in the log.
    StageLoader::instance()->endingEffectControler = nullptr;
    StageLoader::instance()->currentCheckpoint(0);
    engine::LogCapture log;
    GameOverParameters request;
    request.target = boy;
    boy->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(request));
    StepUntil([&] { return log.Contains("Loading stage"); }, 3);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ending effect"));
    EXPECT_TRUE(log.Contains("Loading stage"));
}

TEST_F(GameOverTest, ArrestHoldsTheHandsPose) {
    MakePair(0, -3);
    // Speed and sneaking are set first so that the zero and the false below can only come from
    // entering the arrest.
    boy->movement->SetCurrentSpeed(2);
    boy->movement->sneaking = true;
    boy->stateMachine->SwitchState(std::make_shared<State_Arrest>());
    EXPECT_EQ(Lead(boy), "PickUp");
    EXPECT_EQ(boy->movement->currentSpeed(), 0);
    EXPECT_FALSE(boy->movement->sneaking);
    boy->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    EXPECT_TRUE(boy->IsInState<State_Arrest>());
}

TEST_F(GameOverTest, BurningPostsItsSoundsAndGoesOnAfterOneSecond) {
    MakePair(0, -3);
    // The curve runs to 1.5 s while the next state is due after 1 s, so the handover is shown not
    // to wait for the curve's end.
    boy->dissolveAnimationCurve = engine::AnimationCurve({{0, 0}, {1.5f, 1}});
    auto next = std::make_shared<State_Arrest>();
    boy->stateMachine->SwitchState(std::make_shared<State_Burning>(next, true));
    EXPECT_EQ(Posts("Play_spalanie1", "Boy"), 1);
    EXPECT_EQ(Posts("Play_spalanie2", "Boy"), 1);
    // Compares pointers: the machine has to enter the very object that was passed in, not just
    // some arrest state.
    const float t = StepUntil([&] { return boy->currentState() == next; }, 3);
    EXPECT_NEAR(t, 1.0f, 0.07f);

    auto quiet = std::make_shared<State_Arrest>();
    girl->dissolveAnimationCurve = boy->dissolveAnimationCurve;
    // With false the first sound must stay unposted, yet the next state still has to arrive.
    girl->stateMachine->SwitchState(std::make_shared<State_Burning>(quiet, false));
    EXPECT_EQ(Posts("Play_spalanie1", "Girl"), 0);
    StepUntil([&] { return girl->currentState() == quiet; }, 3);
    EXPECT_EQ(girl->currentState(), quiet);
}

}  // namespace
}  // namespace tavlin::test
