/*
 * Runs GameService against its built-in fake. Calls are answered through callbacks in a later
 * frame, so the tests step the engine before they look at the answers. The fake keeps the sign-in
 * and the achievements in game_service.json in the persistent data folder, which SetUp points at a
 * temporary folder. Engine::Reset followed by Initialize plays a new run of the game that reads
 * this file again.
 */
#include "engine/service/game_service.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/service/fake_game_service.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Report = FakeGameService::Report;

class GameServiceTest : public test::EngineTest {
protected:
    fs::path dir;
    std::string oldPersistent;
    std::vector<std::string> answers;

    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() / ("tavlin_service_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, since an old state file
        // would change how Initialize starts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        oldPersistent = Application::persistentDataPath();
        Application::SetPersistentDataPath(dir.string());
    }
    void TearDown() override {
        // The engine is taken down while the path still leads to the test folder; only then is the
        // path put back and the folder removed.
        EngineTest::TearDown();
        Application::SetPersistentDataPath(oldPersistent);
        fs::remove_all(dir);
    }
    // Asks for the fake anew each time instead of keeping a pointer, as Engine::Reset lies between
    // uses. The tests use it only after Initialize.
    FakeGameService& Fake() { return *GameService::fake(); }
    std::function<void(bool)> Note(std::string what) {
        // Writes one word for each answer, such as "veil:failed", so a single list shows both the
        // order and the results.
        return [this, what](bool ok) { answers.push_back(what + (ok ? ":ok" : ":failed")); };
    }
    void SignIn() {
        GameService::Initialize();
        Fake().SetSignedIn(true);
    }
};

TEST_F(GameServiceTest, SignedOutByDefaultAndThePlayerIsAskedOnce) {
    GameService::Initialize();
    EXPECT_FALSE(GameService::IsAuthenticated());
    std::vector<SignInStatus> statuses;
    auto note = [&](SignInStatus s) { statuses.push_back(s); };
    GameService::Authenticate(note);
    GameService::Authenticate(note);  // joins the running attempt
    EXPECT_TRUE(statuses.empty());    // answers come in a later frame
    Step();
    GameService::Authenticate(note);  // silent now
    Step();
    // The first two calls share one prompt and both get Canceled, the fake's answer here. The
    // third comes after the player has been asked, so it shows no prompt and gets Failed.
    EXPECT_EQ(statuses, (std::vector<SignInStatus>{SignInStatus::Canceled, SignInStatus::Canceled, SignInStatus::Failed}));
    EXPECT_EQ(Fake().promptsShown(), 1);
}

TEST_F(GameServiceTest, AnAcceptedPromptSignsInAndIsRemembered) {
    GameService::Initialize();
    Fake().SetPromptAnswer(SignInStatus::Success);
    // Starts as Failed, so Success can only come from the callback.
    SignInStatus status = SignInStatus::Failed;
    GameService::Authenticate([&](SignInStatus s) { status = s; });
    Step();
    EXPECT_EQ(status, SignInStatus::Success);
    EXPECT_TRUE(GameService::IsAuthenticated());
    Engine::Reset();
    GameService::Initialize();
    EXPECT_TRUE(GameService::IsAuthenticated());
    // The count begins again after the reset, so 0 means that the second run signed in without
    // asking.
    EXPECT_EQ(Fake().promptsShown(), 0);
}

TEST_F(GameServiceTest, ReportsAreRecordedInOrderAndKeptAcrossRuns) {
    SignIn();
    Fake().DefineAchievement("com.brintel.memento", 4);
    GameService::ReportProgress("com.brintel.jive", 40, Note("jive40"));
    GameService::ReportProgress("com.brintel.jive", 20, Note("jive20"));
    GameService::Increment("com.brintel.memento", 3, Note("memento3"));
    GameService::Increment("com.brintel.memento", 0, Note("memento0"));
    GameService::ShowAchievementsUI();
    Step();
    // Adding 0 steps is refused, while the lower progress of 20 is accepted although it changes
    // nothing in the achievement.
    EXPECT_EQ(answers, (std::vector<std::string>{"jive40:ok", "jive20:ok", "memento3:ok", "memento0:failed"}));
    const auto& reports = Fake().reports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[1].id, "com.brintel.jive");
    EXPECT_EQ(reports[1].value, 20);
    EXPECT_EQ(reports[2].kind, Report::Kind::Increment);
    EXPECT_EQ(Fake().achievementsScreensShown(), 1);

    Engine::Reset();
    GameService::Initialize();
    Fake().DefineAchievement("com.brintel.memento", 4);
    // The first run left 3 of 4 steps, so this one makes 4 of 4, which is 100 percent and
    // completed.
    GameService::Increment("com.brintel.memento", 1);
    std::vector<Achievement> loaded;
    GameService::LoadAchievements([&](const std::vector<Achievement>& list) { loaded = list; });
    Step();
    ASSERT_EQ(loaded.size(), 2u);  // in the order the service first knew them
    EXPECT_EQ(loaded[0].id, "com.brintel.memento");
    EXPECT_DOUBLE_EQ(loaded[0].percent, 100);
    EXPECT_TRUE(loaded[0].completed);
    EXPECT_EQ(loaded[1].id, "com.brintel.jive");
    EXPECT_DOUBLE_EQ(loaded[1].percent, 40);  // progress never goes back
    EXPECT_FALSE(loaded[1].completed);
}

TEST_F(GameServiceTest, FailuresReportFailureAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Each case is arranged after 50 percent has been saved, so there is a state that the failing
    // calls could spoil.
    const Case cases[] = {
        {"failing", [this] { Fake().SetFailing(true); }},
        {"signed out", [this] { Fake().SetSignedIn(false); }},
        {"unwritable", [this] {
             // The saved file has to go first, because a folder can't be made where a file of that
             // name lies.
             fs::remove(dir / "game_service.json");
             fs::create_directories(dir / "game_service.json");  // a folder where the file goes
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        SignIn();
        GameService::ReportProgress("com.brintel.veil", 50);
        Step();
        c.arrange();
        // The answers of the case before are still in the list.
        answers.clear();
        GameService::ReportProgress("com.brintel.veil", 100, Note("veil"));
        GameService::Increment("com.brintel.veil", 5, Note("veil+"));
        Step();
        EXPECT_EQ(answers, (std::vector<std::string>{"veil:failed", "veil+:failed"}));
        ASSERT_EQ(Fake().achievements().size(), 1u);
        // Neither the 100 nor the added steps may show in memory when they could not be recorded.
        EXPECT_DOUBLE_EQ(Fake().achievements()[0].percent, 50);
    }
}

TEST_F(GameServiceTest, ADamagedStateFileIsSetAsideAndPlayGoesOn) {
    // The id is a number instead of text. That one entry spoils the whole file, so its signedIn
    // isn't taken over either and the player starts signed out.
    std::ofstream(dir / "game_service.json") << R"({"signedIn": true, "achievements": [{"id": 5}]})";
    LogCapture log;
    GameService::Initialize();
    EXPECT_TRUE(log.Contains(LogType::Error, "game_service.json"));
    EXPECT_FALSE(GameService::IsAuthenticated());
    EXPECT_TRUE(fs::exists(dir / "game_service.json.bad-1"));
}

// A file that can't be read may still hold good progress. It is neither set aside as damaged nor
// replaced, and changes that would need saving are refused.
TEST_F(GameServiceTest, AnUnreadableStateFileIsNeverSavedOver) {
    const std::string kept = R"({"signedIn": true, "achievements": [{"id": "com.brintel.veil", "percent": 60}]})";
    const fs::path file = dir / "game_service.json";
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "no read permission");
        if (!folder && geteuid() == 0) continue;  // root reads anything
        Engine::Reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (folder) {
            // The inner folder keeps this one from being empty, so a plain remove can't clear it
            // away, and it can be looked for afterwards.
            fs::create_directories(file / "inside");
        } else {
            std::ofstream(file) << kept;
            fs::permissions(file, fs::perms::none);
        }
        LogCapture log;
        GameService::Initialize();
        EXPECT_TRUE(log.Contains(LogType::Error, "not saved over"));
        // Signing in has to be saved, and as that fails the player stays signed out in memory too.
        Fake().SetSignedIn(true);
        EXPECT_TRUE(log.Contains(LogType::Error, "game_service.json: not saved"));
        EXPECT_FALSE(GameService::IsAuthenticated());
        // Gives the owner access again; without it the text could not be read back below to
        // compare it.
        fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
        if (folder) {
            EXPECT_TRUE(fs::is_directory(file / "inside"));
        } else {
            std::ifstream in(file);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
        }
        EXPECT_FALSE(fs::exists(dir / "game_service.json.bad-1"));
    }
}

TEST_F(GameServiceTest, CallsBeforeInitializeFail) {
    // Starts as Success, so the check fails if the callback never runs.
    SignInStatus status = SignInStatus::Success;
    GameService::Authenticate([&](SignInStatus s) { status = s; });
    GameService::ReportProgress("com.brintel.veil", 100, Note("veil"));
    Step();
    EXPECT_EQ(status, SignInStatus::NotInitialized);
    EXPECT_EQ(answers, (std::vector<std::string>{"veil:failed"}));
}

TEST_F(GameServiceTest, StoreStatsStoredIsARegistration) {
    int stored = 0;
    StoreStats::OnStatsStored().Subscribe([&](bool ok) { stored += ok; });
    StoreStats::RaiseStatsStored(true);
    EXPECT_EQ(stored, 1);
    // The reset drops the subscription, so the second event reaches nobody and the count stays at
    // 1.
    Engine::Reset();
    StoreStats::RaiseStatsStored(true);
    EXPECT_EQ(stored, 1);
}

}  // namespace
}  // namespace engine
