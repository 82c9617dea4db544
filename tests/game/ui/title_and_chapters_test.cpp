// The title screen's button choice and new-game confirmation, and the chapter carousel.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "game/tavlin_game.h"
#include "engine/net/network.h"
#include "game/stage/asset_bundle_manager.h"
#include "game/stage/stage_loader.h"
#include "game/ui/chapter_canvas.h"
#include "game/ui/grid_scroller.h"
#include "game/ui/start_game.h"
#include "tests/game/ui/menus_fixture.h"

namespace tavlin::test {
namespace {

// Builds a title screen by hand, with the parts that StartGame expects wired to its fields, so
// each test can choose the progress it starts from.
class TitleScreen : public MenusTest {
protected:
    engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }
    engine::Button* ButtonIn(engine::GameObject* parent, const char* name) {
        return Child(parent, name)->AddComponent<engine::Button>();
    }
    // The title canvas, started with that progress; ready once its half second has passed.
    StartGame* MakeTitle(int maxLevel, int maxCheckpoint, bool pax) {
        StageLoader* loader = StageLoader::instance();
        // The progress is set before the title component exists, because the title decides whether
        // to offer Continue while it gets ready.
        loader->maxLevelIdx = maxLevel;
        loader->maxCheckpoint = maxCheckpoint;
        engine::GameObject* canvas = AddCanvas("DavezMainMenu", false, true);
        auto* title = canvas->AddComponent<StartGame>();
        title->debug = menu;
        title->pax = pax;
        title->start = Child(canvas, "Start");
        title->continueButton = ButtonIn(title->start.get(), "Continue");
        title->startButton = ButtonIn(title->start.get(), "NewGame");
        title->exitButton = ButtonIn(title->start.get(), "Exit");
        title->rest = Child(canvas, "Rest");
        ButtonIn(title->rest.get(), "ExitNo");
        title->startConfirmation = Child(canvas, "StartConfirmation");
        ButtonIn(title->startConfirmation.get(), "StartNo");
        // The confirmation starts closed, so finding it open later means that startPressed opened
        // it.
        title->startConfirmation->SetActive(false);
        Step(40);
        return title;
    }
};

// The progress a player comes with, and whether Continue should then be offered.
struct TitleCase {
    const char* name;
    int maxLevel, maxCheckpoint;
    bool pax;
    bool continueOffered;
};

class TitleChoice : public TitleScreen, public ::testing::WithParamInterface<TitleCase> {};

// Follows a new game from the title to the load. Without progress it loads at once; with progress
// it must first ask, since starting again deletes the run-time saves.
TEST_P(TitleChoice, OffersAndSelectsContinueOnlyWithProgress) {
    const TitleCase& c = GetParam();
    StartGame* title = MakeTitle(c.maxLevel, c.maxCheckpoint, c.pax);
    EXPECT_TRUE(TavlinGame::isMainMenu());
    EXPECT_FALSE(StartGame::blocked);
    EXPECT_TRUE(title->start->activeSelf());
    EXPECT_EQ(title->continueButton->gameObject()->activeSelf(), c.continueOffered);
    EXPECT_EQ(Selected(), (c.continueOffered ? title->continueButton : title->startButton)->gameObject());

    engine::LogCapture log;
    title->startPressed();
    // Stage 2 is the first, so only a later stage or a checkpoint counts as progress: 2 with 0
    // does not ask, while 2 with 1 and 3 with 0 do. The pax row still asks although it never
    // offers Continue, because pax is no part of this condition.
    const bool asks = c.maxLevel > 2 || c.maxCheckpoint > 0;
    EXPECT_EQ(title->startConfirmation->activeSelf(), asks);
    EXPECT_EQ(log.Contains("Loading stage 2 at checkpoint 0 (run-time saves deleted)"), !asks);
    if (asks) {
        EXPECT_FALSE(title->start->activeSelf());
        title->StartConfirmed();
        EXPECT_TRUE(log.Contains("Loading stage 2 at checkpoint 0 (run-time saves deleted)"));
    }
    EXPECT_FALSE(TavlinGame::isMainMenu());
    // A new game also drops the recorded progress.
    EXPECT_EQ(StageLoader::instance()->maxLevelIdx, 0);

    // The game has left the main menu by now, so a second press of either button must not load
    // again.
    log.Clear();
    title->startPressed();
    title->ContinueGamePressed();
    EXPECT_FALSE(log.Contains("Loading stage")) << "the main menu is no longer open";
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleChoice,
                         ::testing::Values(TitleCase{"FirstStart", 0, 0, false, false},
                                           TitleCase{"FirstStageOnly", 2, 0, false, false},
                                           TitleCase{"ACheckpointReached", 2, 1, false, true},
                                           TitleCase{"ALaterStage", 3, 0, false, true},
                                           TitleCase{"PaxNeverContinues", 3, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Getting ready takes about half a second, and three steps fall well short of it. Both handlers
// must return early while blocked is set; start and the buttons are not even assigned here.
TEST_F(TitleScreen, StartAndContinueDoNothingWhileTheMenuGetsReady) {
    StageLoader::instance()->maxLevelIdx = 0;
    engine::GameObject* canvas = AddCanvas("DavezMainMenu", false, true);
    auto* title = canvas->AddComponent<StartGame>();
    title->debug = menu;
    Step(3);
    EXPECT_TRUE(StartGame::blocked);
    engine::LogCapture log;
    title->startPressed();
    title->ContinueGamePressed();
    EXPECT_FALSE(log.Contains("Loading stage"));
}

// Escape acts as the way back from the exit panel and must also restore the selection, or a player
// with a controller would have nothing to move from.
TEST_F(TitleScreen, BackClosesTheExitPanel) {
    StartGame* title = MakeTitle(0, 0, false);
    title->ExitPressed();
    EXPECT_TRUE(title->rest->activeSelf());
    EXPECT_FALSE(title->start->activeSelf());
    Frame({engine::KeyCode::Escape});
    EXPECT_FALSE(title->rest->activeSelf());
    EXPECT_TRUE(title->start->activeSelf());
    EXPECT_EQ(Selected(), title->startButton->gameObject());
}

// Scene 0 loaded again, as every way back to the title loads it: the scene brings a root of
// its own, with a title of its own, and that root goes at once (the first one stays).
void ReturnToTheMenuScene() {
    // The title is a child of the root, so it is destroyed along with the second TavlinGame. Its
    // start field refers to an object in the same scene data.
    auto data = engine::SceneData::Parse(R"({"name": "main_menu", "objects": [
        {"id": "root", "name": "TavlinGame", "components": [{"type": "TavlinGame", "id": "game"},
                                                            {"type": "UnloadableDebugCanvas", "id": "menus"}]},
        {"id": "title", "name": "DavezMainMenu", "parent": "root",
         "components": [{"type": "StartGame", "id": "t", "fields": {"start": {"$ref": "start"}}}]},
        {"id": "start", "name": "Start", "parent": "title"}]})",
                                         "main_menu.json");
    engine::SceneManager::LoadSceneData(data, 0, engine::LoadSceneMode::Single);
}

// Names the two ways back to the title, which differ in the screen that opens first.
struct TitleReturn {
    const char* name;
    bool fromTheCredits;  // the last stage ended: the credits open first
};

class TitleAfterAReturn : public TitleScreen, public ::testing::WithParamInterface<TitleReturn> {};

// The surviving title has already been used once. It must become ready again, with nothing left
// over from the first visit, and the duplicate must not take over the callbacks that the bundle
// manager uses.
TEST_P(TitleAfterAReturn, IsOpenedAgainAndTakesAPressAsAtAFreshStart) {
    StartGame* title = MakeTitle(0, 0, false);
    engine::GameObject* credits = AddCanvas("CreditsMenu", true);
    auto* chapters = AddCanvas("ChaptersCanvas")->AddComponent<ChapterCanvas>();
    title->LeaveForStage();
    EnterScene(2);
    Step(5);
    // Set before the load, since the returning menu reads it to choose its first screen and then
    // clears it, as checked below.
    TavlinGame::instance()->nextMenuIsCredits = GetParam().fromTheCredits;
    TavlinGame::isMainMenu(true);  // the pause menu's way back sets it before the load
    ReturnToTheMenuScene();
    Step(40);

    // The search includes inactive objects, so a duplicate that was merely hidden would be counted
    // too.
    EXPECT_EQ(engine::FindObjectsOfType<StartGame>(true).size(), 1u) << "the scene's own title went with its root";
    EXPECT_FALSE(StartGame::blocked);
    EXPECT_TRUE(TavlinGame::isMainMenu());
    EXPECT_TRUE(title->start->activeSelf());
    EXPECT_FALSE(TavlinGame::instance()->nextMenuIsCredits);
    EXPECT_EQ(credits->activeSelf(), GetParam().fromTheCredits);
    if (GetParam().fromTheCredits)
        menu->ShowMainScreen();  // the credits' back button
    else
        EXPECT_EQ(Selected(), title->startButton->gameObject());

    // A download from the menu still reaches the title and the chapter screen that stayed.
    title->start->SetActive(false);
    // Checked before the call below. The duplicate title's removal must not have emptied the
    // callback that belongs to the first one.
    ASSERT_TRUE(AssetBundleManager::closePopupInfo);
    AssetBundleManager::closePopupInfo();
    EXPECT_TRUE(title->start->activeSelf());
    ASSERT_TRUE(AssetBundleManager::setChapterScreenBlocked);
    AssetBundleManager::setChapterScreenBlocked(true);
    EXPECT_TRUE(chapters->blocked);
    // Released again, so the chapter screen is not left blocked for the rest of the test.
    AssetBundleManager::setChapterScreenBlocked(false);

    engine::LogCapture log;
    title->startPressed();
    EXPECT_TRUE(log.Contains("Loading stage 2 at checkpoint 0 (run-time saves deleted)"));
}

INSTANTIATE_TEST_SUITE_P(Ways, TitleAfterAReturn,
                         ::testing::Values(TitleReturn{"PauseThenBackToTitle", false},
                                           TitleReturn{"AfterTheCredits", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The bundle manager steered by the menus ------------------------------------------------

class BundleMenus : public TitleScreen {
protected:
    // Reachability is shared by the whole process, so a test that goes offline would otherwise
    // leave the next one offline as well.
    void TearDown() override {
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        TitleScreen::TearDown();
    }
};

// Takes one missing bundle through three situations: offline in the menu, a failed download in the
// menu, and offline inside a stage. In the menu the chapters must be released and the title shown
// again; in a stage the game must leave for scene 0.
TEST_F(BundleMenus, AStageThatWaitsForItsBundleBlocksTheChaptersAndComesBackToTheMenus) {
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    engine::GameObject* o = engine::GameObject::Create("Bundles");
    // Kept inactive until the address is set, so the component does not start with its default
    // one.
    o->SetActive(false);
    auto* bundles = o->AddComponent<AssetBundleManager>();
    bundles->bundlesDataUrl = "http://127.0.0.1:9/bundlesData.json";  // nothing listens there
    o->SetActive(true);
    StartGame* title = MakeTitle(2, 0, false);
    auto* chapters = AddCanvas("ChaptersCanvas")->AddComponent<ChapterCanvas>();
    Step();
    BundleDataModel entry;
    entry.Name = "stage_06.bundle";
    entry.Url = "http://127.0.0.1:9/stage_06.bundle";
    // Ties the bundle to scene 6, the index asked for below. The hash is only a filler of the
    // length of a SHA-256 in hex, as no download here gets as far as being compared.
    entry.AllScenesIndexes = {6};
    entry.Sha256 = std::string(64, 'a');
    bundles->bundlesData = {entry};

    // From the menu, offline: the chapter screen is held while the request waits; closing the
    // waiting canvas gives the title and the chapters back.
    EnterScene(0);
    // Hidden by hand, so that finding it active afterwards proves the title was given back.
    title->start->SetActive(false);
    EXPECT_FALSE(bundles->CheckStateOfBundle(6));
    EXPECT_TRUE(chapters->blocked);
    bundles->CloseWaitingCanvas();
    EXPECT_FALSE(chapters->blocked);
    EXPECT_TRUE(title->start->activeSelf());

    // A download from the menu that fails: the same.
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Hidden again, because the first half has just shown it.
    title->start->SetActive(false);
    int failed = 0;
    bundles->BundlesDataLoadedFailedEvent += [&] { ++failed; };
    EXPECT_FALSE(bundles->CheckStateOfBundle(6));
    EXPECT_TRUE(chapters->blocked);
    // The request runs in real time, not in engine steps, so each step also sleeps 5 ms. The limit
    // of 2000 rounds gives it at least ten seconds before the assertion below fails.
    for (int i = 0; i < 2000 && failed == 0; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Fatal, because the checks after it mean nothing until the failure has been reported, and it
    // must be reported exactly once.
    ASSERT_EQ(failed, 1);
    EXPECT_FALSE(chapters->blocked);
    EXPECT_TRUE(title->start->activeSelf());

    // Met inside a stage: the game goes back to the main menu.
    EnterScene(2);
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    engine::LogCapture log;
    EXPECT_FALSE(bundles->CheckStateOfBundle(6));
    // Stage 0 is the main menu's scene.
    EXPECT_TRUE(log.Contains("Loading stage 0 at checkpoint 0"));
}

// --- The chapter carousel -----------------------------------------------------------------

class Carousel : public MenusTest {
protected:
    // Builds the chapter screen with its own numbers of chapters and tiles. The scroller is
    // optional: without one a page change is complete at once, with one it takes some frames.
    ChapterCanvas* MakeScreen(int chapters, int tiles, bool scroller) {
        engine::GameObject* canvas = AddCanvas("ChaptersCanvas");
        auto* screen = canvas->AddComponent<ChapterCanvas>();
        for (int i = 0; i < tiles; ++i) {
            engine::GameObject* t = engine::GameObject::Create("Tile");
            t->transform()->SetParent(canvas->transform(), false);
            auto* tile = t->AddComponent<LevelChoiceButton>();
            tile->button = t->AddComponent<engine::Button>();
            screen->buttons.emplace_back(tile);
        }
        if (scroller) {
            engine::GameObject* row = engine::GameObject::Create("Row");
            row->transform()->SetParent(canvas->transform(), false);
            screen->gridScroller = row->AddComponent<GridScroller>();
        }
        switcher->SwitchCanvas("ChaptersCanvas");
        // The screen gets its first step before its chapters are replaced, so its own start cannot
        // overwrite the test's list.
        Step();
        screen->chapters.clear();
        for (int i = 0; i < chapters; ++i) {
            ChapterData c;
            c.title = "C" + std::to_string(i);
            c.unlocked = true;
            // Stages begin at 2, so C0 starts stage 2 and C1 starts stage 3.
            c.levelBuildIndex = 2 + i;
            screen->chapters.push_back(c);
        }
        // This is the index of the last page and not a count: five chapters give 4.
        screen->maxPages = chapters - 1;
        screen->SetPage(0);
        return screen;
    }
    // Lists the titles from the first tile to the last, in the order of the buttons.
    static std::vector<std::string> Shown(const ChapterCanvas& s) {
        std::vector<std::string> out;
        for (const auto& b : s.buttons) out.push_back(b->chapterData.title);
        return out;
    }
};

// The middle tile shows the current page and the others its neighbours, wrapping round. With five
// of each, tile i shows chapter (page + i - 2) mod 5: on page 0 the first tile gives -2, which
// wraps to C3, and on page 4 it gives C2.
TEST_F(Carousel, WrapsAtBothEnds) {
    ChapterCanvas* screen = MakeScreen(5, 5, false);
    EXPECT_EQ(screen->middleInt, 2);
    EXPECT_EQ(Shown(*screen), (std::vector<std::string>{"C3", "C4", "C0", "C1", "C2"}));
    screen->PreviousPageClicked();
    EXPECT_EQ(screen->currentPage, 4);
    EXPECT_EQ(Shown(*screen), (std::vector<std::string>{"C2", "C3", "C4", "C0", "C1"}));
    // From page 4 the first click wraps to 0 and the second goes on to 1. The selection stays on
    // the middle tile whatever the page.
    screen->NextPageClicked();
    screen->NextPageClicked();
    EXPECT_EQ(screen->currentPage, 1);
    EXPECT_EQ(Selected(), screen->buttons[2]->gameObject());
}

// The second click arrives while the first is still scrolling, so the page stops at 1 and not 2.
// After 30 steps the row has settled, the block is lifted, and C1 stands in the middle of the
// three tiles.
TEST_F(Carousel, APageChangeWhileTheRowScrollsIsIgnored) {
    ChapterCanvas* screen = MakeScreen(3, 3, true);
    screen->NextPageClicked();
    screen->NextPageClicked();
    EXPECT_EQ(screen->currentPage, 1);
    EXPECT_TRUE(screen->blocked);
    Step(30);
    EXPECT_FALSE(screen->blocked);
    EXPECT_EQ(Shown(*screen), (std::vector<std::string>{"C0", "C1", "C2"}));
}

// The page is 1, so C1 is in the middle and stage 3 must load, whichever tile is pressed.
// Cancelling has to load nothing and return the selection to the middle tile.
TEST_F(Carousel, PressingATileStartsTheMiddleChapterAfterAConfirmationWithProgress) {
    ChapterCanvas* screen = MakeScreen(3, 3, false);
    engine::GameObject* confirm = engine::GameObject::Create("Confirm");
    confirm->transform()->SetParent(screen->transform(), false);
    confirm->AddComponent<engine::Button>();
    confirm->SetActive(false);
    screen->startConfirmation = confirm;
    screen->NextPageClicked();
    // Stage 3 counts as progress, which makes the press ask first instead of loading.
    StageLoader::instance()->maxLevelIdx = 3;
    engine::LogCapture log;
    screen->buttons[0]->button->Press();  // any tile: the middle one's chapter starts
    EXPECT_TRUE(confirm->activeSelf());
    EXPECT_FALSE(log.Contains("Loading stage"));
    screen->StartLevelCancelled();
    EXPECT_EQ(Selected(), screen->buttons[1]->gameObject());
    screen->buttons[2]->button->Press();
    screen->StartLevelConfirmed();
    EXPECT_TRUE(log.Contains("Loading stage 3 at checkpoint 0 (run-time saves deleted)"));
    // Starting a chapter clears the recorded progress, just as a new game from the title does.
    EXPECT_EQ(StageLoader::instance()->maxLevelIdx, 0);
}

}  // namespace
}  // namespace tavlin::test
