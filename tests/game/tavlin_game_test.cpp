/*
 * Checks the game root through its static flags, on a root built for the test and with frames
 * stepped by hand. The gate tests set the inputs, ask for a recomputation and read the answers,
 * because gameplayReady keeps its last computed value until then. The pause and focus tests
 * separate what changes inside the call, such as the time scale, from the paused flag, which
 * follows a frame later. The gate and focus tables have defaults for the ordinary case, so a row
 * states just what differs.
 */
#include "game/tavlin_game.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/sound/sound_engine.h"
#include "game/camera/changing_order_layer_manager.h"
#include "game/characters/character_events_broadcaster.h"
#include "game/input/mobile_input.h"
#include "tests/game/core/root_fixture.h"
#include "tests/param_names.h"

namespace tavlin {
namespace {

using ::test_params::PrintTo;

using engine::Application;
using engine::LogCapture;
using engine::LogType;

// The names of the sound events posted since the engine was reset, oldest first.
std::vector<std::string> SoundPosts() {
    // With no recorder the list stays empty. A post made on an object gets a suffix, so a test
    // that expects the bare name fails if the event was posted on an object.
    std::vector<std::string> names;
    if (auto* recorder = engine::SoundEngine::recorder())
        for (const auto& call : recorder->calls())
            if (call.kind == engine::SoundCallKind::Post) names.push_back(call.name + (call.objectId ? " on object" : ""));
    return names;
}

// The inputs of the readiness gate, and what the three flags must read after a recomputation.
struct GateCase {
    // The defaults describe a ready game, so a case names just its differences. Designated
    // initialisers must follow the order of these members, so moving one breaks the rows that name
    // it out of turn.
    const char* name;
    bool root = true;
    bool stageLoader = true;
    bool booting = false;
    bool loading = false;
    bool initializing = false;
    bool restoring = false;
    bool paused = false;
    bool cutscene = false;
    bool mainMenu = false;
    // Expected.
    bool isNotStartReady = false;
    bool gameplayReady = true;
    // True for the causes that shut everything: no root, booting, loading or no stage loader.
    // Initialising and restoring leave it false although they shut the other two.
    bool notInitReady = false;
};

class Gate : public test::RootTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gate, FollowsItsInputs) {
    const GateCase& c = GetParam();
    if (c.root) {
        TavlinGame* game = MakeRoot({.stageLoader = c.stageLoader});
        Step();
        // Set after the step, because the root's first run clears the booting flag.
        game->bootingUp(c.booting);
    }
    LogCapture log;
    StageLoader::isLoading(c.loading);
    StageLoader::isInitializing(c.initializing);
    TavlinGame::restoringCheckpoint(c.restoring);
    TavlinGame::gameplayPaused(c.paused);
    TavlinGame::isShowingCutscene(c.cutscene);
    TavlinGame::isMainMenu(c.mainMenu);
    TavlinGame::RecalculateGameplayReady();
    EXPECT_EQ(TavlinGame::isNotStartReady(), c.isNotStartReady);
    EXPECT_EQ(TavlinGame::gameplayReady(), c.gameplayReady);
    EXPECT_EQ(TavlinGame::notInitReady(), c.notInitReady);
    // Using the loader's static flags without a loader logs this error. The rows without a root
    // leave stageLoader true and so skip the check.
    if (!c.stageLoader) {
        EXPECT_TRUE(log.Contains(LogType::Error, "Instance was null"));
    }
}

// The rows form three nested levels. The strongest causes set notInitReady and isNotStartReady and
// shut gameplay; initialising and restoring do the last two; pause, cutscene and menu shut
// gameplay alone. So a true notInitReady comes with a true isNotStartReady, and that with a false
// gameplayReady. The rows with several causes show that they do not cancel each other.
INSTANTIATE_TEST_SUITE_P(
    TruthTable, Gate,
    ::testing::Values(
        GateCase{.name = "Ready"},
        GateCase{.name = "NoRoot", .root = false, .isNotStartReady = true, .gameplayReady = false, .notInitReady = true},
        GateCase{.name = "NoRootInMenuAndRestoring", .root = false, .restoring = true, .mainMenu = true,
                 .isNotStartReady = true, .gameplayReady = false, .notInitReady = true},
        GateCase{.name = "Booting", .booting = true, .isNotStartReady = true, .gameplayReady = false, .notInitReady = true},
        GateCase{.name = "Loading", .loading = true, .isNotStartReady = true, .gameplayReady = false, .notInitReady = true},
        // Without a stage loader its loading flag reads as set.
        GateCase{.name = "NoStageLoader", .stageLoader = false, .isNotStartReady = true, .gameplayReady = false,
                 .notInitReady = true},
        // Initialising and restoring shut the snapshots but let waiting components start.
        GateCase{.name = "Initializing", .initializing = true, .isNotStartReady = true, .gameplayReady = false},
        GateCase{.name = "Restoring", .restoring = true, .isNotStartReady = true, .gameplayReady = false},
        GateCase{.name = "Paused", .paused = true, .gameplayReady = false},
        GateCase{.name = "Cutscene", .cutscene = true, .gameplayReady = false},
        GateCase{.name = "MainMenu", .mainMenu = true, .gameplayReady = false},
        GateCase{.name = "PausedInCutsceneInMenu", .paused = true, .cutscene = true, .mainMenu = true,
                 .gameplayReady = false}),
    [](const auto& info) { return std::string(info.param.name); });

class Root : public test::RootTest {};

// Without a root the two flags give the blocking answer and their setters have no effect, so
// setting false leaves both true. Booting differs: it reads false.
TEST_F(Root, WithoutRootPauseAndCutsceneReadSetAndCannotBeSet) {
    TavlinGame::gameplayPaused(false);
    TavlinGame::isShowingCutscene(false);
    TavlinGame::SetCutscene(false);
    EXPECT_TRUE(TavlinGame::gameplayPaused());
    EXPECT_TRUE(TavlinGame::isShowingCutscene());
    EXPECT_FALSE(TavlinGame::isBootingUp());
}

TEST_F(Root, BootsOnCreationAndOpensTheGateWhenItFirstRuns) {
    LogCapture log;
    // MakeRoot runs no frame, so the checks up to Step see what creation alone does: booting set,
    // gate shut, vertical sync on. The first frame ends the boot and opens the gate.
    TavlinGame* game = MakeRoot();
    EXPECT_EQ(TavlinGame::instance(), game);
    EXPECT_TRUE(TavlinGame::isBootingUp());
    EXPECT_TRUE(TavlinGame::isNotStartReady());
    EXPECT_FALSE(TavlinGame::gameplayReady());
    EXPECT_EQ(Application::vSyncCount(), 1);
    Step();
    EXPECT_FALSE(TavlinGame::isBootingUp());
    EXPECT_FALSE(TavlinGame::isNotStartReady());
    EXPECT_TRUE(TavlinGame::gameplayReady());
    EXPECT_TRUE(log.Contains(LogType::Log, "Readiness gate: start open, gameplay open"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // Wiring.
    ASSERT_NE(game->stageLoader.get(), nullptr);
    EXPECT_EQ(game->stageLoader->game.get(), game);
    EXPECT_EQ(game->switcher.get(), switcher);
    EXPECT_NE(game->inputManager(), nullptr);
    EXPECT_EQ(game->characterEventsBroadcaster.get(), CharacterEventsBroadcaster::characterEventsBroadcaster());
    EXPECT_EQ(game->changingOrderLayerManager.get(), ChangingOrderLayerManager::changingOrderLayerManager());
    EXPECT_EQ(game->characterEventsBroadcaster->gameObject(), game->gameObject());
    EXPECT_EQ(game->stageLoader->canvasSwitcher.get(), switcher);
    // The stage loader's first run comes after the root's creation set the platform default.
    EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST_F(Root, MissingPartsAreReportedByKind) {
    LogCapture log;
    TavlinGame* game = MakeRoot({.stageLoader = false, .inputManager = false, .switcher = false});
    Step();
    for (const char* kind : {"StageLoader", "InputManager", "CanvasSwitcher"})
        EXPECT_TRUE(log.Contains(LogType::Error, std::string("The game does not have ") + kind + " attached!"))
            << kind;
    EXPECT_EQ(game->stageLoader.get(), nullptr);
    EXPECT_EQ(game->switcher.get(), nullptr);
    EXPECT_EQ(game->inputManager(), nullptr);
    // Missing parts are reported but do not hold up the boot. The gate still stays shut without a
    // stage loader, as the table above has it.
    EXPECT_FALSE(TavlinGame::isBootingUp());
}

TEST_F(Root, SecondRootIsDestroyedWholeAndTheFirstStays) {
    TavlinGame* first = MakeReadyRoot();
    LogCapture log;
    engine::GameObject* other = engine::GameObject::Create("SecondRoot");
    other->AddComponent<TavlinGame>();
    // This handle reads as empty once its object is gone, where the raw pointer would dangle. The
    // warning is logged as soon as the component is added; the object has to be gone by the end of
    // the step.
    engine::Ref<engine::GameObject> otherRef = other;
    EXPECT_TRUE(log.Contains(LogType::Warning, "Two instances of the Tavlin Game are loaded. Destroying second instance!"));
    Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(TavlinGame::instance(), first);
    EXPECT_TRUE(TavlinGame::gameplayReady());
    EXPECT_EQ(first->gameObject()->GetComponents<CharacterEventsBroadcaster>().size(), 1u);
}

TEST_F(Root, SnapshotsKeepTheirValuesUntilRecomputed) {
    TavlinGame* game = MakeReadyRoot();
    // Destroyed without a frame, so nothing recomputes in between: gameplayReady keeps its old
    // open value, while notInitReady answers for the missing root at once. Code that reads
    // gameplayReady after the root goes must recompute first.
    engine::DestroyNow(game->gameObject());
    EXPECT_EQ(TavlinGame::instance(), nullptr);
    EXPECT_TRUE(TavlinGame::gameplayReady());
    EXPECT_TRUE(TavlinGame::notInitReady());
    TavlinGame::RecalculateGameplayReady();
    EXPECT_FALSE(TavlinGame::gameplayReady());
    EXPECT_TRUE(TavlinGame::isNotStartReady());
}

TEST_F(Root, PauseActsAtOnceAndShutsTheGateOneFrameLater) {
    MakeReadyRoot();
    engine::GameObject::Create("Touch")->AddComponent<MobileInput>();
    TavlinGame::SetPause(true);
    // Time scale, pointer and sleep setting change inside the call, but the paused flag and the
    // gate follow with the next frame. Until then gameplay still counts as ready.
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(Application::cursorVisible());
    EXPECT_EQ(Application::sleepTimeout(), -2);  // the device's own setting while paused
    EXPECT_FALSE(TavlinGame::gameplayPaused());
    EXPECT_TRUE(TavlinGame::gameplayReady());
    Step();
    EXPECT_TRUE(TavlinGame::gameplayPaused());
    EXPECT_FALSE(TavlinGame::gameplayReady());
    EXPECT_EQ(SoundPosts(), (std::vector<std::string>{"Enable_Global_Pause"}));

    TavlinGame::SetPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Application::cursorVisible());
    EXPECT_EQ(Application::sleepTimeout(), -1);  // never sleeps in play
    // Resuming has the same delay: time already runs while the flag still says paused until the
    // next step.
    EXPECT_TRUE(TavlinGame::gameplayPaused());
    Step();
    EXPECT_FALSE(TavlinGame::gameplayPaused());
    EXPECT_TRUE(TavlinGame::gameplayReady());
    EXPECT_EQ(SoundPosts(), (std::vector<std::string>{"Enable_Global_Pause", "Disable_Global_Pause"}));
}

TEST_F(Root, PauseThenResumeInOneFrameEndsResumed) {
    MakeReadyRoot();
    TavlinGame::SetPause(true);
    // The resume must also override the flag change that the pause left for the next frame; if
    // that still took effect, the game would count as paused with time running.
    TavlinGame::SetPause(false);
    Step();
    EXPECT_FALSE(TavlinGame::gameplayPaused());
    EXPECT_TRUE(TavlinGame::gameplayReady());
}

TEST_F(Root, StopGameLeavesTheSoundAndTheGateAlone) {
    MakeReadyRoot();
    // With false as the second argument the call changes time and pointer without touching sound
    // or gate. The step afterwards gives a delayed flag change the chance to show itself.
    TavlinGame::StopGame(true, false);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(Application::cursorVisible());
    Step();
    EXPECT_TRUE(TavlinGame::gameplayReady());
    TavlinGame::StopGame(false, false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Application::cursorVisible());
    EXPECT_TRUE(SoundPosts().empty());
}

TEST_F(Root, MainMenuFlagShowsThePointerAndShutsGameplayOnly) {
    MakeReadyRoot();
    // Unlike a pause, this setter recomputes the gate inside the call, so no frame is stepped
    // before the checks. The start side stays open because the menu blocks gameplay alone.
    TavlinGame::isMainMenu(true);
    EXPECT_TRUE(Application::cursorVisible());
    EXPECT_FALSE(TavlinGame::gameplayReady());
    EXPECT_FALSE(TavlinGame::isNotStartReady());
    TavlinGame::isMainMenu(false);
    EXPECT_FALSE(Application::cursorVisible());
    EXPECT_TRUE(TavlinGame::gameplayReady());
}

// Focus changes: the scene, the canvas open at the time, booting or the main menu, and whether
// focus came or went; then which canvas is open, whether the game paused and what was posted to
// the sound engine.
struct FocusCase {
    const char* name;
    int scene = 2;
    // Null opens nothing before the focus change. In the two expectations below, null means that
    // no canvas may be open and no sound posted.
    const char* open = nullptr;
    bool booting = false;
    bool mainMenu = false;
    bool focus = false;
    const char* expectOpen = nullptr;
    bool expectPaused = false;
    const char* expectSound = nullptr;
};

class Focus : public test::RootTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(Focus, PausesOnlyInAStageWithNothingOpen) {
    const FocusCase& c = GetParam();
    TavlinGame* game = MakeReadyRoot();
    EnterScene(c.scene);
    // Opening a canvas this way does not pause, so a time scale of 0 afterwards has to come from
    // the focus change.
    if (c.open) switcher->EnableCanvas(Canvas(c.open));
    if (c.booting) game->bootingUp(true);
    if (c.mainMenu) TavlinGame::isMainMenu(true);
    engine::Engine::SetFocus(c.focus);
    engine::GameObject* open = switcher->currentCanvas.get();
    if (c.expectOpen) {
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->name(), c.expectOpen);
        EXPECT_TRUE(open->activeSelf());
    } else {
        EXPECT_EQ(open, nullptr);
    }
    EXPECT_EQ(engine::Time::timeScale(), c.expectPaused ? 0.f : 1.f);
    std::vector<std::string> expectedSound;
    if (c.expectSound) expectedSound.push_back(c.expectSound);
    EXPECT_EQ(SoundPosts(), expectedSound);
    Step();
    EXPECT_EQ(TavlinGame::gameplayPaused(), c.expectPaused);
}

// Losing focus in a stage opens the pause menu, stops time and posts the pause sound; gaining it
// there posts nothing. With the pause menu already open, a loss adds neither a second pause nor a
// sound. Scene zero, booting and the main menu ignore the loss altogether.
INSTANTIATE_TEST_SUITE_P(
    Rules, Focus,
    ::testing::Values(
        FocusCase{.name = "LostInStage", .expectOpen = "PauseMenu", .expectPaused = true,
                  .expectSound = "Enable_Global_Pause"},
        FocusCase{.name = "GainedInStage", .focus = true},
        FocusCase{.name = "LostInSceneZero", .scene = 0},
        FocusCase{.name = "LostWithPauseMenuOpen", .open = "PauseMenu", .expectOpen = "PauseMenu"},
        // Under another menu only the sound follows the focus.
        FocusCase{.name = "LostWithOtherCanvasOpen", .open = "OptionsCanvas", .expectOpen = "OptionsCanvas",
                  .expectSound = "Enable_Global_Pause"},
        FocusCase{.name = "GainedWithOtherCanvasOpen", .open = "OptionsCanvas", .focus = true,
                  .expectOpen = "OptionsCanvas", .expectSound = "Disable_Global_Pause"},
        FocusCase{.name = "LostWhileBooting", .booting = true},
        FocusCase{.name = "LostInMainMenu", .mainMenu = true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Root, FocusWithoutSwitcherDoesNothing) {
    MakeRoot({.switcher = false});
    Step();
    EnterScene(2);
    engine::Engine::SetFocus(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// Quitting is let through in the main menu or once allowed; otherwise the exit confirmation
// opens with the pointer.
struct QuitCase {
    const char* name;
    bool mainMenu;
    bool allowed;
    bool expectQuit;
};

class Quit : public test::RootTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(Quit, IsLetThroughOrConfirmed) {
    const QuitCase& c = GetParam();
    TavlinGame* game = MakeReadyRoot();
    if (c.mainMenu) TavlinGame::isMainMenu(true);
    if (c.allowed) game->SetQuit();
    game->QuitApp();
    EXPECT_EQ(Application::quitRequested(), c.expectQuit);
    // The confirmation canvas has to end up in the opposite state to the quit request: open when
    // the quit is held back, closed when it goes through.
    engine::GameObject* confirm = Canvas("MenuExitConfirmationCanvas");
    EXPECT_EQ(confirm->activeSelf(), !c.expectQuit);
    if (!c.expectQuit) {
        EXPECT_EQ(switcher->currentCanvas.get(), confirm);
        EXPECT_TRUE(Application::cursorVisible());
    }
}

// The positional values are main menu, allowed and expected. Either permission is enough on its
// own.
INSTANTIATE_TEST_SUITE_P(Rules, Quit,
                         ::testing::Values(QuitCase{"InStage", false, false, false},
                                           QuitCase{"InMainMenu", true, false, true},
                                           QuitCase{"Allowed", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Root, QuitAllowedThenRefusedAgain) {
    TavlinGame* game = MakeReadyRoot();
    game->SetQuit();
    game->SetCannotQuit();
    game->QuitApp();
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(Root, ArrestAndStageLoadedEventsReachSubscribers) {
    MakeReadyRoot();
    TavlinGame::CallPlayerArrested(nullptr);  // no subscriber: nothing to call
    // Counting starts after that call, so a final count of 1 also shows that an event raised with
    // no subscriber is not kept and delivered later.
    int arrested = 0, loaded = 0;
    TavlinGame::OnPlayerArrested.Subscribe([&](CharacterControler*) { ++arrested; });
    TavlinGame::StageLoaded.Subscribe([&] { ++loaded; });
    TavlinGame::CallPlayerArrested(nullptr);
    TavlinGame::RaiseStageLoaded();
    EXPECT_EQ(arrested, 1);
    EXPECT_EQ(loaded, 1);
}

}  // namespace
}  // namespace tavlin
