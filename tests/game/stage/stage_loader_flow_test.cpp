// The stage loader's load flows on a small build: the order of their steps and logs, the
// prompt, the progress they record, one load at a time, and a load-end subscriber that throws.
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/save/checkpoint_data.h"
#include "game/scripting/trigger_events_dispatcher.h"
#include "tests/game/stage/stage_flow_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;

// The position of the first entry at or after `from` that holds the fragment; -1 when none.
int Find(const LogCapture& log, const std::string& fragment, int from = 0) {
    const auto& entries = log.entries();
    // The start must be zero or more: a -1 from an earlier call, passed on as `from`, would become
    // a huge index in the cast. A start at or past the end skips the loop and gives -1.
    for (int i = from; i < static_cast<int>(entries.size()); ++i)
        if (entries[static_cast<size_t>(i)].text.find(fragment) != std::string::npos) return i;
    return -1;
}

// True when the fragments appear in this order.
::testing::AssertionResult InOrder(const LogCapture& log, const std::vector<std::string>& fragments) {
    // The next search begins here. It moves one past each match, so one log entry cannot serve two
    // fragments: after a match at entry 4 the search goes on from 5. Other entries may lie between
    // the matches, and an empty list succeeds.
    int at = 0;
    for (const std::string& f : fragments) {
        int i = Find(log, f, at);
        if (i < 0) return ::testing::AssertionFailure() << "no '" << f << "' (in order)";
        at = i + 1;
    }
    return ::testing::AssertionSuccess();
}

int Count(const LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& e : log.entries())
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

TEST_F(StageFlowTest, NewGameGoesTheFullWayInOrderAndRecordsStageTwoBeforeActivation) {
    StageLoader* loader = MakeLoaderRoot();
    // A folder and a file are planted, so the clearing has to remove both kinds of entry and still
    // leave SAVES itself in place.
    engine::Files::CreateDirectories(persistent() + "/SAVES/old");
    engine::Files::WriteAllText(persistent() + "/SAVES/stage_1_gameplayGenerated.save", "{}");
    // Without a subscriber the later check that the event is empty would pass even if the load
    // never cleared it.
    TriggerEventsDispatcher::OnTriggerEvent.Subscribe([](auto&&...) {});
    LogCapture log;

    loader->LoadStageAtCheck(2, 0, true);
    // The first step runs inside the call: the gate shuts at once, the old run-time saves go.
    EXPECT_TRUE(StageLoader::isLoading());
    EXPECT_TRUE(StageLoader::isInitializing());
    EXPECT_TRUE(TavlinGame::isNotStartReady());
    EXPECT_TRUE(engine::Files::ListFiles(persistent() + "/SAVES").empty());
    EXPECT_TRUE(engine::Files::ListDirectories(persistent() + "/SAVES").empty());
    EXPECT_TRUE(engine::Files::DirectoryExists(persistent() + "/SAVES"));

    Frames(1);
    EXPECT_TRUE(Canvas("LoadingCanvas")->activeSelf());
    EXPECT_TRUE(TriggerEventsDispatcher::OnTriggerEvent.empty());
    EXPECT_TRUE(Posted("Stop_music_global"));
    EXPECT_FALSE(Posted("Go_To_Menu"));

    const int framesToPrompt = UntilPrompt();
    // Zero would mean a prompt already showing after the first frame, and -1 that none came within
    // 200 frames; both stop the test here.
    ASSERT_GT(framesToPrompt, 0);
    EXPECT_FALSE(StageLoader::isLoading()) << "cleared when activation was allowed";
    EXPECT_TRUE(StageLoader::isInitializing()) << "until the frame after the tap";
    // This text is 34 characters long: 15 up to and including the comma and 19 after it. The save
    // line in the log must report that size, so a change of the format changes the number expected
    // below.
    EXPECT_EQ(ProgressText(), R"({"lastStage":2,"lastCheckpoint":0})");
    EXPECT_EQ(loader->currentLevelIdx(), 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "stage");
    // The record is written at 90 percent, before the stage's objects exist.
    EXPECT_TRUE(InOrder(log, {"Loading stage 2 at checkpoint 0", "After 0.9 loading", "File saved. Current size: 34",
                              "Readdy to wait for load end"}));
    EXPECT_EQ(Find(log, "Load end event"), -1);

    Tap();
    // Both chains run for checkpoint 0, the start chain first; a load at checkpoint 1 runs the
    // loaded chain alone.
    EXPECT_TRUE(InOrder(log, {"Load end event", "after load end", "Performing action: start chain",
                              "Performing action: loaded chain"}));
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_TRUE(StageLoader::isInitializing());
    EXPECT_TRUE(loader->OnLoadEnd.empty()) << "subscribers are dropped after the raise";
    // The gate opens a frame after the raise, not during it. In that gap a start chain may already
    // begin another load, which the parameterised test below relies on.
    Frames(1);
    EXPECT_FALSE(StageLoader::isInitializing());
    EXPECT_FALSE(Canvas("LoadingCanvas")->activeSelf()) << "every canvas closes";
    EXPECT_FALSE(TavlinGame::isNotStartReady());
    EXPECT_FALSE(loader->loadRunning());
}

TEST_F(StageFlowTest, PromptShowsThreeQuartersOfASecondAfterActivationAndOnlyATapWhileShownCounts) {
    StageLoader* loader = MakeLoaderRoot();
    LogCapture log;
    loader->LoadStageAtCheck(2, 0, false);
    // Until the stage is active, then count the frames to the prompt.
    int frames = 0;
    while (engine::SceneManager::GetActiveScene().name != "stage" && frames++ < 100) Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "stage");
    Tap();  // during the wait: not counted
    // The tap above used up one frame of the wait before UntilPrompt began to count, hence the
    // plus one. A timeout gives -1, so the wait becomes 0 and misses the expected delay.
    const int wait = UntilPrompt() + 1;
    EXPECT_NEAR(wait * engine::Engine::kHeadlessFrame, StageLoader::loadingSkipDelay, 0.1f);
    EXPECT_EQ(Find(log, "Load end event"), -1);
    Frames(3);
    EXPECT_EQ(Find(log, "Load end event"), -1) << "the prompt waits for a tap";
    Tap();
    // Exactly one raise shows that the early tap was neither acted on nor kept for later.
    EXPECT_EQ(Count(log, "Load end event"), 1);
}

TEST_F(StageFlowTest, CheckpointLoadRestoresBeforeThePromptAndRunsOnlyTheLoadedChain) {
    StageLoader* loader = MakeLoaderRoot();
    // Marks stage 2 as already reached, which is why this load must leave no save line in the log.
    loader->maxLevelIdx = 2;
    int restored = 0;
    loader->OnCheckpointRestored.Subscribe([&](int key) { restored = key; });
    LogCapture log;
    loader->LoadStageAtCheck(2, 1, false);
    ASSERT_GT(UntilPrompt(), 0);
    EXPECT_EQ(restored, 1);
    EXPECT_TRUE(StageLoader::loadedFromCheckpoint());
    EXPECT_TRUE(InOrder(log, {"After 0.9 loading", "Restoring: 1"}));
    EXPECT_EQ(Find(log, "File saved"), -1) << "stage 2 was reached before";
    Tap();
    EXPECT_NE(Find(log, "Performing action: loaded chain"), -1);
    EXPECT_EQ(Find(log, "Performing action: start chain"), -1);
    EXPECT_EQ(loader->currentCheckpoint(), 1);
}

TEST_F(StageFlowTest, ShortWayToTheMenuRaisesNoLoadEndAndSetsTheMenuFlagHalfASecondAfterNinetyPercent) {
    StageLoader* loader = MakeLoaderRoot();
    loader->LoadStageAtCheck(2, 0, false);
    UntilPrompt();
    Tap();
    Frames(1);
    ASSERT_FALSE(StageLoader::isInitializing());

    int loadEnds = 0;
    // Subscribed after the first load has raised its event, because that raise drops its
    // subscribers. The count therefore belongs to the menu load alone.
    loader->OnLoadEnd.Subscribe([&] { ++loadEnds; });
    // Starts at -1 because 0 is a valid stage number: a raise with the menu's index can then be
    // told from no raise.
    int unloading = -1;
    loader->stageIsUnloading.Subscribe([&](int stage) { unloading = stage; });
    TriggerEventsDispatcher::OnTriggerEvent.Subscribe([](auto&&...) {});
    LogCapture log;
    loader->LoadStageAtCheck(0, 0, false);
    EXPECT_FALSE(StageLoader::isLoading()) << "the short way never sets it";
    EXPECT_TRUE(TriggerEventsDispatcher::OnTriggerEvent.empty());
    EXPECT_TRUE(Posted("Go_To_Menu"));
    EXPECT_EQ(unloading, 0) << "the target, as LoadStageAtCheck has set it";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "loading_stage");
    // The count stops exactly with the flag: once it is set, the left side ends the loop before
    // the increment. If it never comes, the loop gives up after 100 frames and the assertion below
    // reports it.
    int frames = 0;
    while (!TavlinGame::isMainMenu() && frames++ < 100) Frames(1);
    ASSERT_TRUE(TavlinGame::isMainMenu());
    // 0.5 s in the interim scene, a frame to 90 percent, 0.5 s more.
    EXPECT_NEAR(frames * engine::Engine::kHeadlessFrame, 1.0f, 0.15f);
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "menu");
    EXPECT_EQ(loadEnds, 0);
    EXPECT_FALSE(StageLoader::isInitializing());
    EXPECT_FALSE(loader->loadRunning());
}

TEST_F(StageFlowTest, SecondLoadIsRefusedWhileLoadingAndInitialisingAndAcceptedAfterwards) {
    StageLoader* loader = MakeLoaderRoot();
    loader->LoadStageAtCheck(2, 0, false);
    LogCapture log;
    // The stage differs from the one in progress, so a refused call that still stored its target
    // would show up as 0 in currentLevelIdx.
    loader->LoadStageAtCheck(0, 0, true);
    EXPECT_TRUE(log.Contains(LogType::Error, "Load of stage 0 refused"));
    EXPECT_EQ(loader->currentLevelIdx(), 2) << "a refused load changes nothing";

    ASSERT_GT(UntilPrompt(), 0);  // active, still initialising
    loader->GoToCredits();
    EXPECT_TRUE(log.Contains(LogType::Error, "Credits refused"));
    loader->LoadStageAtCheck(2, 0, false);
    EXPECT_EQ(Count(log, "refused"), 3);
    Tap();
    EXPECT_EQ(Count(log, "Load end event"), 1);
    Frames(1);

    loader->LoadStageAtCheck(0, 0, false);
    EXPECT_EQ(Count(log, "refused"), 3) << "nothing runs now";
    EXPECT_TRUE(loader->loadRunning());
}

// The new stage's start chain may load another scene at once, from inside the tap, or in the
// frame after it, while the finished load still waits to close its canvases.
class LoadFromTheStartChain : public StageFlowTest, public ::testing::WithParamInterface<bool> {};

// In both timings isInitializing is still set when the menu load is asked for, yet the load must
// be accepted. That flag alone therefore cannot be the reason to refuse a load.
TEST_P(LoadFromTheStartChain, IsAcceptedAndTheMenuComes) {
    const bool insideTheTap = GetParam();
    StageLoader* loader = MakeLoaderRoot();
    loader->LoadStageAtCheck(2, 0, false);
    ASSERT_GT(UntilPrompt(), 0);
    if (insideTheTap) loader->OnLoadEnd.Subscribe([loader] { loader->LoadStageAtCheck(0, 0, false); });
    LogCapture log;
    Tap();
    if (!insideTheTap) loader->LoadStageAtCheck(0, 0, false);
    int frames = 0;
    while (!TavlinGame::isMainMenu() && frames++ < 100) Frames(1);
    EXPECT_EQ(Count(log, "refused"), 0);
    EXPECT_TRUE(TavlinGame::isMainMenu());
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "menu");
    EXPECT_FALSE(StageLoader::isInitializing());
    EXPECT_FALSE(StageLoader::isLoading());
    EXPECT_FALSE(loader->loadRunning());
    EXPECT_FALSE(Canvas("LoadingCanvas")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Timing, LoadFromTheStartChain, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InsideTheTap" : "TheFrameAfter"; });

// A stage whose start chain loads the next stage: the second full load runs whole.
TEST_F(StageFlowTest, StartChainMayStartAnotherFullLoad) {
    StageLoader* loader = MakeLoaderRoot();
    loader->LoadStageAtCheck(2, 0, false);
    ASSERT_GT(UntilPrompt(), 0);
    // Runs once: the raise drops its subscribers, so the second load's own tap does not start a
    // third.
    loader->OnLoadEnd.Subscribe([loader] { loader->LoadStageAtCheck(2, 0, false); });
    Tap();
    Frames(1);
    EXPECT_TRUE(StageLoader::isInitializing()) << "the second load has taken over";
    EXPECT_TRUE(Canvas("LoadingCanvas")->activeSelf());
    // A result above zero also shows that the second load hid the prompt again; one left on from
    // the first would give 0 at once.
    ASSERT_GT(UntilPrompt(), 0);
    Tap();
    Frames(1);
    EXPECT_FALSE(StageLoader::isInitializing());
    EXPECT_FALSE(Canvas("LoadingCanvas")->activeSelf());
}

TEST_F(StageFlowTest, ThrowingLoadEndSubscriberIsLoggedAndTheLaterOnesStillRun) {
    StageLoader* loader = MakeLoaderRoot();
    loader->LoadStageAtCheck(2, 0, false);
    ASSERT_GT(UntilPrompt(), 0);
    bool laterRan = false;
    // The order matters: the thrower goes in first, so laterRan becomes true only when the raise
    // carries on past the exception.
    loader->OnLoadEnd.Subscribe([] { throw std::runtime_error("boom"); });
    loader->OnLoadEnd.Subscribe([&] { laterRan = true; });
    LogCapture log;
    Tap();
    EXPECT_TRUE(log.Contains(LogType::Error, "On load crapped with boom"));
    EXPECT_TRUE(laterRan);
    // The stage's own start action subscribed when it was created, before the two above.
    EXPECT_NE(Find(log, "Performing action: start chain"), -1);
    Frames(1);
    EXPECT_FALSE(StageLoader::isInitializing()) << "the load completes";
}

// Nothing would fetch a bundle stage or show a wait for it: the loader goes back to the menu
// (the title keeps its buttons) and records nothing.
TEST_F(StageFlowTest, BundleStageWithoutABundleManagerGoesBackToTheMenu) {
    StageLoader* loader = MakeLoaderRoot();
    loader->maxLevelIdx = 2;
    // The build list holds indices 0 to 4, so 7 lies outside it. 2147483647 is the largest 32-bit
    // int, where adding one would overflow. The same loader serves both rounds, so the second also
    // shows that the first left it ready for another load.
    for (int stage : {7, 2147483647}) {
        LogCapture log;
        loader->LoadStageAtCheck(stage, 0, false);
        EXPECT_TRUE(log.Contains(LogType::Error, "No bundle manager: stage " + std::to_string(stage) +
                                                     " cannot load; back to the main menu"));
        EXPECT_EQ(ProgressText(), "<none>");
        EXPECT_EQ(loader->maxLevelIdx, 2);
        Frames(60);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0) << stage;
        EXPECT_FALSE(StageLoader::isLoading());
        EXPECT_FALSE(StageLoader::isInitializing());
        EXPECT_FALSE(loader->loadRunning());
    }
}

TEST_F(StageFlowTest, CreditsCarryTheStageBeingLeftAndAreRecordedAsTheHighest) {
    StageLoader* loader = MakeLoaderRoot();
    loader->LoadStageAtCheck(2, 0, false);
    UntilPrompt();
    Tap();
    Frames(1);
    int unloading = -1;
    loader->stageIsUnloading.Subscribe([&](int stage) { unloading = stage; });
    loader->GoToCredits();
    Frames(1);
    EXPECT_EQ(unloading, 2);
    ASSERT_GT(UntilPrompt(), 0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "credits");
    // Credits is the fifth scene in the build list, so its index is 4, and that index becomes the
    // highest stage reached.
    EXPECT_EQ(loader->maxLevelIdx, 4);
    EXPECT_EQ(ProgressText(), R"({"lastStage":4,"lastCheckpoint":0})");
}

TEST_F(StageFlowTest, CheckpointsOnTheHighestStageRecordProgressAndElsewhereDoNot) {
    StageLoader* loader = MakeLoaderRoot();
    loader->LoadStageAtCheck(2, 0, false);
    UntilPrompt();
    Tap();
    Frames(1);
    loader->SetCheckPoint(1, true);
    EXPECT_EQ(ProgressText(), R"({"lastStage":2,"lastCheckpoint":1})") << "written before the call returns";
    // The name comes from the fixture's checkpoint data, the prefix stage_ and the number 1,
    // followed by the ending for generated saves.
    EXPECT_TRUE(engine::Files::Exists(persistent() + "/SAVES/stage_1_gameplayGenerated.save"));

    // The loaded stage is still 2; raising the record by hand puts it below the highest, so the
    // next call must not touch the progress file.
    loader->maxLevelIdx = 3;  // a stage below the highest
    loader->SetCheckPoint(1, true);
    EXPECT_EQ(loader->maxCheckpoint, 1);
    EXPECT_EQ(ProgressText(), R"({"lastStage":2,"lastCheckpoint":1})");
    EXPECT_EQ(loader->currentCheckpoint(), 1);
}

}  // namespace
}  // namespace tavlin::test
