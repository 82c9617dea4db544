/*
 * Drives the stage bundle manager end to end against a small HTTP server on this machine, with its
 * files in a temporary folder that each test owns. A test writes an index and bundles under
 * "served", starts a manager on that index, then steps frames until the state it waits for
 * appears, since downloads finish on a worker while events and states show up between frames.
 * Failures are provoked through the index digest, the network reachability, the file system or a
 * cancel. The last test checks the size texts and the address rules without an engine.
 */
#include "game/stage/asset_bundle_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/application.h"
#include "engine/io/files.h"
#include "engine/io/sha256.h"
#include "engine/net/network.h"
#include "game/registration.h"
#include "game/stage/download_size_text.h"
#include "game/stage/info_of_downloading_canvas.h"
#include "tests/engine_fixture.h"
#include "tests/game/stage/local_http_server.h"

namespace tavlin {
namespace {

namespace fs = std::filesystem;
namespace Files = engine::Files;
using engine::GameObject;
using engine::LogType;

// One bundle carries two scenes, so stage numbers 6 and 7 lead to the same file and share its
// state. The scene keys, with their ".json" ending, are what GetSceneNameFromBundle returns.
constexpr const char* kBundle =
    R"({"scenes": {"stage_06.json": {"name": "stage_06", "objects": []},
                   "stage_07.json": {"name": "stage_07", "objects": []}}})";

class AssetBundleManagerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders. Leftovers under the same name are removed before the two folders are
        // made.
        root = fs::temp_directory_path() / ("tavlin_bundles_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "served");
        fs::create_directories(root / "persistent");
        // Must come before a manager is made: its index copy and its bundles go below this path,
        // in "AssetBundles".
        engine::Application::SetPersistentDataPath((root / "persistent").string());
        Files::WriteAllText(root / "served" / "stage_06.bundle", kBundle);
    }
    void TearDown() override {
        // Reachability is set globally and some tests leave it at NotReachable, so it is put back
        // here even when a test stops at a failed ASSERT.
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        EngineTest::TearDown();
        fs::remove_all(root);
    }

    // Builds one index record as text. The arguments are pasted in unescaped, so they must not
    // hold quotes or backslashes. State 0 is "not downloaded", and an empty size means that the
    // index gives none.
    std::string Entry(const std::string& name, const std::string& url, const std::string& hash,
                      const std::string& size = "") {
        return R"({"Name": ")" + name + R"(", "Url": ")" + url + R"(", "State": 0, "AllScenesIndexes": [6, 7], "Size": ")" +
               size + R"(", "Version": 1, "Sha256": ")" + hash + R"("})";
    }
    // Hashes the text up to its terminating zero, the same bytes that SetUp writes to the served
    // file. A test that serves other content must compute its own digest.
    std::string GoodHash() { return engine::Sha256::Hex(std::string_view(kBundle)); }
    void ServeIndex(const std::string& entries) { Files::WriteAllText(root / "served" / "bundlesData.json", "[" + entries + "]"); }

    // The manager comes up on the next frame and fetches the index from indexUrl.
    AssetBundleManager* MakeManager(const std::string& indexUrl) {
        GameObject* o = GameObject::Create("AssetBundleManager");
        // The object stays inactive while its fields are filled, so the manager does not start
        // before it has its index address and its canvas.
        o->SetActive(false);
        auto* m = o->AddComponent<AssetBundleManager>();
        m->bundlesDataUrl = indexUrl;
        GameObject* canvas = GameObject::Create("WaitingCanvas");
        canvas->SetActive(false);
        m->waitingCanvas = canvas->AddComponent<InfoOfDownloadingCanvas>();
        o->SetActive(true);
        return m;
    }
    // Steps frames (with real time for the download worker) until done() or about 20 s (a
    // sanitizer build on a busy machine is slow).
    bool StepUntil(const std::function<bool()>& done) {
        // 4000 rounds of 5 ms make the 20 seconds. The condition is tested before each step, so
        // one that already holds costs no frame, and once more after the loop so that the last
        // frame counts too.
        for (int i = 0; i < 4000; ++i) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // The local file is named after the record's Name, not after its Url: a bundle served as
    // slow/big.bundle is still looked for here as stage_06.bundle.
    fs::path BundleFile() const { return root / "persistent" / "AssetBundles" / "stage_06.bundle"; }

    fs::path root;
};

TEST_F(AssetBundleManagerTest, DownloadsTheStageBundleLoadsItAndFindsItsScenes) {
    test::LocalHttpServer server((root / "served").string());
    ASSERT_TRUE(server.ok());
    ServeIndex(Entry("stage_06.bundle", server.Url("stage_06.bundle"), GoodHash(), "1536"));
    AssetBundleManager* m = MakeManager(server.Url("bundlesData.json"));
    // Both parts matter: HasBundlesData says that records are there, and isBundleDownloadStarted
    // falls once the index request is over. Without the second, a test could begin while that
    // request is still being wound up.
    ASSERT_TRUE(StepUntil([&] { return m->HasBundlesData() && !m->isBundleDownloadStarted; }));
    EXPECT_EQ(m->GetBundleById(7)->State, BundleState::None);
    EXPECT_TRUE(Files::Exists(m->bundlesDataLocalPath));

    int loaded = 0;
    // Attached after the index has arrived, so the count covers the bundle alone.
    m->BundlesDataLoadedEvent += [&] { ++loaded; };
    engine::LogCapture log;
    // The check is also the trigger: for a missing bundle it returns false and starts the download
    // in the same call, so the state has changed before a frame is stepped.
    EXPECT_FALSE(m->CheckStateOfBundle(6));
    EXPECT_EQ(m->GetBundleById(6)->State, BundleState::StartedDownloading);
    ASSERT_TRUE(StepUntil([&] { return m->GetBundleById(6)->State == BundleState::AlreadyDownloaded; }));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(m->CompleteDownloading());
    EXPECT_EQ(m->stateOfDownloading(), StateOfDownloading::End);
    EXPECT_EQ(Files::ReadAllText(BundleFile()).value_or(""), kBundle);
    EXPECT_TRUE(log.Contains(LogType::Log, "DownloadBundle stage_06.bundle Started"));
    EXPECT_TRUE(log.Contains(LogType::Log, "DownloadBundle stage_06.bundle Complete"));
    // Stage 7 was never asked for, but its scene lies in the file just fetched for stage 6.
    EXPECT_TRUE(m->CheckStateOfBundle(7));

    // Loading through 7 and then reading the state through 6 shows that both numbers reach one
    // record.
    m->StartRoutine(m->LoadBundleIfNeeded(7));
    ASSERT_TRUE(StepUntil([&] { return m->BundleByIdLoaded(7); }));
    EXPECT_EQ(m->GetBundleById(6)->State, BundleState::AlreadyLoaded);
    EXPECT_EQ(m->GetSceneNameFromBundle(6).value_or(""), "stage_06.json");
    EXPECT_EQ(m->GetSceneNameFromBundle(7).value_or(""), "stage_07.json");
    // Unloading takes the state back one step and leaves the file on disk. Scene names can be
    // looked up only while the bundle is loaded, hence the empty result afterwards.
    m->UnloadAllBundles();
    EXPECT_EQ(m->GetBundleById(6)->State, BundleState::AlreadyDownloaded);
    EXPECT_FALSE(m->GetSceneNameFromBundle(6));
}

TEST_F(AssetBundleManagerTest, AFileThatDoesNotMatchItsDigestIsNeitherKeptNorLoaded) {
    test::LocalHttpServer server((root / "served").string());
    ASSERT_TRUE(server.ok());
    // A digest of the right length, 64 hex digits, that does not belong to the served file. The
    // index is therefore accepted and the mismatch appears only after the download.
    ServeIndex(Entry("stage_06.bundle", server.Url("stage_06.bundle"), std::string(64, 'a')));
    AssetBundleManager* m = MakeManager(server.Url("bundlesData.json"));
    ASSERT_TRUE(StepUntil([&] { return m->HasBundlesData(); }));
    int failed = 0;
    m->BundlesDataLoadedFailedEvent += [&] { ++failed; };
    engine::LogCapture log;
    m->CheckStateOfBundle(6);
    // The failure event is the signal to wait for. The state is no good for this, as None is also
    // its value before the download.
    ASSERT_TRUE(StepUntil([&] { return failed == 1; }));
    EXPECT_EQ(m->GetBundleById(6)->State, BundleState::None);
    EXPECT_FALSE(fs::exists(BundleFile()));
    EXPECT_TRUE(log.Contains(LogType::Error, "Downloading File Failed! url:" + server.Url("stage_06.bundle") +
                                                 " error:SHA-256 mismatch"));
    EXPECT_EQ(m->stateOfDownloading(), StateOfDownloading::Error);

    // A file put there by other means is not loaded either.
    Files::WriteAllText(BundleFile(), kBundle);
    // Set by hand to pass over the download, so that the load has to compare the digest itself.
    // The content is a valid bundle; only the index's digest disagrees with it.
    m->GetBundleById(6)->State = BundleState::AlreadyDownloaded;
    m->StartRoutine(m->LoadBundleIfNeeded(6));
    EXPECT_TRUE(StepUntil([&] { return log.Contains(LogType::Error, "Failed to load asset bundle 'stage_06.bundle'"); }));
    EXPECT_FALSE(m->BundleByIdLoaded(6));
}

TEST_F(AssetBundleManagerTest, NamesThatLeaveTheBundleFolderRefuseTheIndex) {
    test::LocalHttpServer server((root / "served").string());
    ASSERT_TRUE(server.ok());
    // Covers a parent folder, an absolute path, a subfolder, the bare "..", the name of the local
    // index copy, and names with a leading dot. A bundle called bundlesData.dat would share its
    // path with the stored index.
    for (const char* name : {"../evil.bundle", "/tmp/evil.bundle", "sub/evil.bundle", "..", "bundlesData.dat",
                             ".stage_06.bundle.part-1-1", ".hidden"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_FALSE(ParseBundleIndex("[" + Entry(name, server.Url("stage_06.bundle"), GoodHash()) + "]", "test"));
        EXPECT_TRUE(log.Contains(LogType::Error, "not a plain file name"));
    }
    // The same rule through a real manager: one bad name refuses the whole index, so no records
    // are kept and no local copy is written.
    ServeIndex(Entry("../evil.bundle", server.Url("stage_06.bundle"), GoodHash()));
    AssetBundleManager* m = MakeManager(server.Url("bundlesData.json"));
    // Waits on initialized, because HasBundlesData stays false here and would run into the time
    // limit.
    ASSERT_TRUE(StepUntil([&] { return m->initialized && !m->isBundleDownloadStarted; }));
    EXPECT_FALSE(m->HasBundlesData());
    EXPECT_FALSE(Files::Exists(m->bundlesDataLocalPath));
    EXPECT_FALSE(m->BundlePath("../evil.bundle"));
    // Where the name would have led: "AssetBundles/../evil.bundle" below the persistent folder is
    // "persistent/evil.bundle".
    EXPECT_FALSE(fs::exists(root / "persistent" / "evil.bundle"));
}

TEST_F(AssetBundleManagerTest, OfflineAStageDownloadedEarlierPlaysAndAMissingOneWaits) {
    // The local copy of an earlier run, written before the file came down (state 0).
    fs::create_directories(root / "persistent" / "AssetBundles");
    // The record says state 0 although its file lies on disk. CheckStateOfBundle must go by the
    // file, or a stage fetched in an earlier run could not be played offline.
    std::string earlier = Entry("stage_06.bundle", "https://example.invalid/stage_06.bundle", GoodHash());
    std::string missing = R"({"Name": "stage_08.bundle", "Url": "https://example.invalid/stage_08.bundle",
                              "AllScenesIndexes": [8], "Size": "", "Version": 1})";  // an old entry: no digest
    // Written before the manager is made, since it falls back on this copy when the index request
    // fails at start.
    Files::WriteAllText(root / "persistent" / "AssetBundles" / "bundlesData.dat", "[" + earlier + "," + missing + "]");
    Files::WriteAllText(BundleFile(), kBundle);
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    engine::LogCapture log;
    AssetBundleManager* m = MakeManager("http://127.0.0.1:9/bundlesData.json");  // nothing listens there
    ASSERT_TRUE(StepUntil([&] { return m->initialized && !m->isBundleDownloadStarted; }));
    // A record without a digest draws a warning but stays in the index, which is why stage 8 can
    // still be asked about below.
    EXPECT_TRUE(log.Contains(LogType::Warning, "stage_08.bundle has no SHA-256"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Downloading File Failed! url:http://127.0.0.1:9/bundlesData.json"));
    EXPECT_TRUE(m->CheckStateOfBundle(6));
    // Offline, a missing bundle is not marked as failed. The manager notes that stage 8 is wanted,
    // in needToDownloadCurrentBundle and indexLevel, and shows the canvas while it waits.
    EXPECT_FALSE(m->CheckStateOfBundle(8));
    EXPECT_TRUE(m->needToDownloadCurrentBundle);
    EXPECT_EQ(m->indexLevel, 8);
    Step(2);
    EXPECT_TRUE(m->waitingCanvas->Active());
    // The wait for stage 8 does not block loading a bundle that is already here.
    m->StartRoutine(m->LoadBundleIfNeeded(6));
    ASSERT_TRUE(StepUntil([&] { return m->BundleByIdLoaded(6); }));

    // Closing the waiting canvas drops the wait; a cancel with nothing running cancels nothing later.
    m->CloseWaitingCanvas();
    EXPECT_FALSE(m->needToDownloadCurrentBundle);
    EXPECT_FALSE(m->waitingCanvas->Active());
}

TEST_F(AssetBundleManagerTest, CancelStopsARunningDownloadAndAnEarlierCancelDoesNot) {
    test::LocalHttpServer server((root / "served").string());
    ASSERT_TRUE(server.ok());
    // Trailing spaces keep the text valid JSON and make it long enough to be caught halfway. The
    // index carries the digest of the padded text, so nothing but the cancel can spoil this
    // download through its content.
    std::string big = std::string(kBundle) + std::string(20000, ' ');  // about 4 s from the slow path
    Files::WriteAllText(root / "served" / "big.bundle", big);
    ServeIndex(Entry("stage_06.bundle", server.Url("slow/big.bundle"), engine::Sha256::Hex(std::string_view(big))));
    AssetBundleManager* m = MakeManager(server.Url("bundlesData.json"));
    ASSERT_TRUE(StepUntil([&] { return m->HasBundlesData() && !m->isBundleDownloadStarted; }));
    int failed = 0;
    m->BundlesDataLoadedFailedEvent += [&] { ++failed; };
    engine::LogCapture log;
    m->CheckStateOfBundle(6);
    // Progress above zero proves that bytes are flowing, so the cancel meets a live transfer. An
    // early failure ends the wait too, and the next line then prints the last log entry instead of
    // timing out.
    ASSERT_TRUE(StepUntil([&] { return m->CurrentProgressOfDownloading() > 0 || failed > 0; }));
    ASSERT_EQ(failed, 0) << (log.entries().empty() ? std::string() : log.entries().back().text);
    m->CloseWaitingCanvas();
    ASSERT_TRUE(StepUntil([&] { return failed == 1; }));
    // A cancel raises the same failure event as an error; stateOfDownloading tells the two apart.
    // The request flag must be down again afterwards, or it would stop the next download.
    EXPECT_EQ(m->stateOfDownloading(), StateOfDownloading::Canceled);
    EXPECT_EQ(m->GetBundleById(6)->State, BundleState::None);
    EXPECT_FALSE(m->isDownloadingBundleCanceled);
    EXPECT_FALSE(fs::exists(BundleFile()));

    m->CloseWaitingCanvas();  // nothing runs: this must not cancel the next download
    // Points the record in memory at the short file. Address and digest have to change together,
    // or the second download would fail on its digest.
    m->GetBundleById(6)->Url = server.Url("stage_06.bundle");
    m->GetBundleById(6)->Sha256 = GoodHash();
    m->CheckStateOfBundle(6);
    // Waits for the download to end in whichever way, so that a failure shows as a wrong state in
    // the next check and not as a timeout.
    ASSERT_TRUE(StepUntil([&] { return m->GetBundleById(6)->State != BundleState::StartedDownloading; }));
    EXPECT_EQ(m->GetBundleById(6)->State, BundleState::AlreadyDownloaded);
}

// Counterpart to the stale cancel in the test before: here a download has been started but no
// frame has run. A manager that cleared the cancel flag on the download's first frame would lose
// this request.
TEST_F(AssetBundleManagerTest, ACancelBeforeTheDownloadsFirstFrameCancelsIt) {
    test::LocalHttpServer server((root / "served").string());
    ASSERT_TRUE(server.ok());
    std::string big = std::string(kBundle) + std::string(20000, ' ');
    Files::WriteAllText(root / "served" / "big.bundle", big);
    ServeIndex(Entry("stage_06.bundle", server.Url("slow/big.bundle"), engine::Sha256::Hex(std::string_view(big))));
    AssetBundleManager* m = MakeManager(server.Url("bundlesData.json"));
    ASSERT_TRUE(StepUntil([&] { return m->HasBundlesData() && !m->isBundleDownloadStarted; }));
    int failed = 0;
    m->BundlesDataLoadedFailedEvent += [&] { ++failed; };
    m->CheckStateOfBundle(6);
    m->CloseWaitingCanvas();  // the player backs out in the frame the download starts
    ASSERT_TRUE(StepUntil([&] { return failed == 1; }));
    EXPECT_EQ(m->stateOfDownloading(), StateOfDownloading::Canceled);
    EXPECT_EQ(m->GetBundleById(6)->State, BundleState::None);
}

TEST_F(AssetBundleManagerTest, AWriteErrorFailsTheDownloadAndLaterOnesStillRun) {
    test::LocalHttpServer server((root / "served").string());
    ASSERT_TRUE(server.ok());
    ServeIndex(Entry("stage_06.bundle", server.Url("stage_06.bundle"), GoodHash()));
    AssetBundleManager* m = MakeManager(server.Url("bundlesData.json"));
    ASSERT_TRUE(StepUntil([&] { return m->HasBundlesData() && !m->isBundleDownloadStarted; }));
    // A file cannot replace a folder that has something in it, so the download itself succeeds and
    // only putting the file in place fails.
    fs::create_directories(BundleFile() / "in_the_way");  // a folder where the file should go
    int failed = 0, loaded = 0;
    m->BundlesDataLoadedFailedEvent += [&] { ++failed; };
    m->BundlesDataLoadedEvent += [&] { ++loaded; };
    m->CheckStateOfBundle(6);
    ASSERT_TRUE(StepUntil([&] { return failed == 1; }));
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(m->CompleteDownloading());
    EXPECT_EQ(m->GetBundleById(6)->State, BundleState::None);
    fs::remove_all(BundleFile());
    // Works as a retry because the failure put the state back to None. If it had stayed at
    // StartedDownloading, the bundle could not be asked for again.
    m->CheckStateOfBundle(6);
    ASSERT_TRUE(StepUntil([&] { return loaded == 1; }));
}

TEST_F(AssetBundleManagerTest, AnIndexSizeBelowTheFilesOnlyShowsProgress) {
    test::LocalHttpServer server((root / "served").string());
    ASSERT_TRUE(server.ok());
    // The bundle is over 100 bytes long, so the transfer runs far past the 16 announced. The index
    // size must not cut it off or fail it; the digest decides.
    ServeIndex(Entry("stage_06.bundle", server.Url("stage_06.bundle"), GoodHash(), "16"));  // far too small
    AssetBundleManager* m = MakeManager(server.Url("bundlesData.json"));
    ASSERT_TRUE(StepUntil([&] { return m->HasBundlesData() && !m->isBundleDownloadStarted; }));
    m->CheckStateOfBundle(6);
    ASSERT_TRUE(StepUntil([&] { return m->GetBundleById(6)->State != BundleState::StartedDownloading; }));
    EXPECT_EQ(m->GetBundleById(6)->State, BundleState::AlreadyDownloaded);
    EXPECT_EQ(Files::ReadAllText(BundleFile()).value_or(""), kBundle);
}

TEST_F(AssetBundleManagerTest, ARunningDownloadIsNotStoredAndAStoredOneIsNoneAtTheNextStart) {
    test::LocalHttpServer server((root / "served").string());
    ASSERT_TRUE(server.ok());
    std::string big = std::string(kBundle) + std::string(20000, ' ');  // slow enough to be running
    Files::WriteAllText(root / "served" / "big.bundle", big);
    ServeIndex(Entry("stage_06.bundle", server.Url("slow/big.bundle"), engine::Sha256::Hex(std::string_view(big))));
    AssetBundleManager* m = MakeManager(server.Url("bundlesData.json"));
    ASSERT_TRUE(StepUntil([&] { return m->HasBundlesData() && !m->isBundleDownloadStarted; }));
    m->DownloadBundleFromLevel(6);
    ASSERT_EQ(m->GetBundleById(6)->State, BundleState::StartedDownloading);
    m->DownloadBundlesData(nullptr, nullptr);  // a new index while the file comes down
    // The flag falls while the bundle is still coming down, so it follows the index request and
    // not the file.
    ASSERT_TRUE(StepUntil([&] { return !m->isBundleDownloadStarted; }));
    EXPECT_EQ(m->GetBundleById(6)->State, BundleState::StartedDownloading) << "the running download keeps its state";
    // Memory says StartedDownloading, the stored copy None. A running download ends with the
    // process, so storing that state would leave a later start waiting for something that no
    // longer runs.
    auto stored = ParseBundleIndex(Files::ReadAllText(m->bundlesDataLocalPath).value_or(""), "stored");
    ASSERT_TRUE(stored && stored->size() == 1);
    EXPECT_EQ(stored->front().State, BundleState::None);
    m->CloseWaitingCanvas();  // cancels the download
    ASSERT_TRUE(StepUntil([&] { return m->GetBundleById(6)->State == BundleState::None; }));

    // A copy that says "downloading" (as older builds wrote it), read at the next start while
    // offline: no download runs then, so the bundle is missing and the background download
    // takes it.
    std::string entry = Entry("stage_06.bundle", server.Url("stage_06.bundle"), GoodHash());
    // Ten characters are replaced by ten: the quoted word State is 7, the colon, the space and the
    // digit make 10. Only the state changes from 0 to 1.
    entry.replace(entry.find(R"("State": 0)"), 10, R"("State": 1)");
    Files::WriteAllText(m->bundlesDataLocalPath, "[" + entry + "]");
    // The first manager goes before the second is made, and being offline makes the second read
    // the edited copy rather than the served index.
    engine::DestroyNow(m->gameObject());
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    AssetBundleManager* next = MakeManager("http://127.0.0.1:9/bundlesData.json");
    ASSERT_TRUE(StepUntil([&] { return next->initialized && !next->isBundleDownloadStarted; }));
    ASSERT_TRUE(next->HasBundlesData());
    EXPECT_EQ(next->GetBundleById(6)->State, BundleState::None);
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    next->DownloadBundleFromLevel(6);
    ASSERT_TRUE(StepUntil([&] { return next->GetBundleById(6)->State == BundleState::AlreadyDownloaded; }));
}

TEST_F(AssetBundleManagerTest, TheDigestOfABundleOnDiskIsCheckedOffTheMainThread) {
    test::LocalHttpServer server((root / "served").string());
    ASSERT_TRUE(server.ok());
    ServeIndex(Entry("stage_06.bundle", server.Url("stage_06.bundle"), GoodHash()));
    AssetBundleManager* m = MakeManager(server.Url("bundlesData.json"));
    ASSERT_TRUE(StepUntil([&] { return m->HasBundlesData() && !m->isBundleDownloadStarted; }));
    // The bundle "file" is a pipe: reading it waits until the writer below feeds it, which it
    // does only once the load has handed the frame back (or after three seconds).
    fs::create_directories(BundleFile().parent_path());
    // Opening a pipe for reading blocks until someone opens it for writing. A digest taken on the
    // main thread would therefore hang inside StartRoutine, before "go" can be set.
    ASSERT_EQ(::mkfifo(BundleFile().c_str(), 0600), 0);
    Files::WriteAllText(root / "plain.bundle", kBundle);
    m->GetBundleById(6)->State = BundleState::AlreadyDownloaded;
    std::mutex mutex;
    std::condition_variable cv;
    bool go = false, sawGo = false;
    // If the load blocks the main thread, the wait runs out after three seconds with sawGo false,
    // and the writer then feeds the pipe anyway. The test fails with a message instead of hanging.
    std::thread writer([&] {
        {
            std::unique_lock lock(mutex);
            sawGo = cv.wait_for(lock, std::chrono::seconds(3), [&] { return go; });
        }
        // Blocks until the digest check opens the pipe for reading.
        int fd = ::open(BundleFile().c_str(), O_WRONLY);
        if (fd < 0) return;
        const std::string text = kBundle;
        // The text is short enough for one write. The reader sees the end of the data only when
        // the pipe is closed, and the rename comes before that, so a load that follows the digest
        // finds the plain file.
        ssize_t written = ::write(fd, text.data(), text.size());
        (void)written;
        // The file that the load opens afterwards is a plain one.
        std::rename((root / "plain.bundle").c_str(), BundleFile().c_str());
        ::close(fd);
    });
    m->StartRoutine(m->LoadBundleIfNeeded(6));
    {
        // The flag changes under the mutex, so the writer cannot miss it between testing it and
        // going to sleep.
        std::lock_guard lock(mutex);
        go = true;
    }
    cv.notify_all();
    // No frames run during the join, so the digest check has to get on by itself. After the join
    // sawGo can be read without the lock.
    writer.join();
    EXPECT_TRUE(sawGo) << "the load read the bundle on the main thread";
    ASSERT_TRUE(StepUntil([&] { return m->BundleByIdLoaded(6); }));
}

TEST(DownloadTextsTest, SizeTextAndAddressRules) {
    struct Case { const char* size; float progress; const char* text; };
    // The total picks the unit for both halves: 1536 / 1024 is 1.50 KB, half of it 0.75 KB, and a
    // quarter of 1073741824 stays 0.25 GB rather than turning into MB. Empty, zero, signed, comma
    // and exponent forms give no text, nor does a number too long for a 64-bit integer.
    for (const Case& c : {Case{"", 0.5f, ""}, Case{"0", 0.5f, ""}, Case{"1536", 0.5f, "0.75 KB/1.50 KB"},
                          Case{"512", 1, "512.00 bytes/512.00 bytes"}, Case{"1073741824", 0.25f, "0.25 GB/1.00 GB"},
                          Case{"1,5", 1, ""}, Case{"-4", 1, ""}, Case{"1e9", 1, ""},
                          Case{"9999999999999999999999999999999999999", 1, ""}}) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(FormatDownloadSize(c.size, c.progress, 2).text, c.text);
    }
    EXPECT_EQ(FormatGrouped(1234567.891, 2), "1,234,567.89");
    // Plain http is accepted for this machine alone, by name or by IPv4 or IPv6 loopback address,
    // with or without a port. Other hosts need https.
    for (const char* url : {"https://cdn.example.com/a", "http://127.0.0.1:8000/a", "http://localhost/a", "http://[::1]:80/a"})
        EXPECT_TRUE(IsAllowedDownloadUrl(url)) << url;
    for (const char* url : {"http://example.com/a", "ftp://127.0.0.1/a", "http://127.0.0.1.evil.com/a",
                            "http://127.0.0.1@evil.com/a", "file:///etc/passwd", "",
                            "http://[::ffff:127.0.0.1]/a", "http://2130706433/a", "http://0x7f000001/a"})
        EXPECT_FALSE(IsAllowedDownloadUrl(url)) << url;
}

}  // namespace
}  // namespace tavlin
