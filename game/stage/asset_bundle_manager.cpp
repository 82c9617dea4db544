/*
 * Keeps the downloadable stage bundles: which exist, which are on disk and which are loaded. Init
 * reads the local index, marks the files found and requests a fresh index. The stage loader's
 * question goes to CheckStateOfBundle, which answers true for a bundle already on disk and
 * otherwise starts or postpones a download. DownloadFileAsync does the transfers for the index and
 * the bundles, and LoadAssetBundleFromFileAsync checks a file and opens it. Entries move from None
 * through StartedDownloading and AlreadyDownloaded to AlreadyLoaded. Since a new index replaces
 * the whole list, work that spans frames finds entries by name.
 */
#include "game/stage/asset_bundle_manager.h"

#include <algorithm>
#include <filesystem>
#include <future>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/safe_join.h"
#include "engine/io/sha256.h"
#include "engine/net/http.h"
#include "engine/net/network.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_manager.h"
#include "game/core/util.h"
#include "game/stage/download_size_text.h"
#include "game/stage/info_of_downloading_canvas.h"
#include "game/stage/stage_loader.h"

namespace tavlin {

using engine::Log;
namespace Files = engine::Files;
namespace fs = std::filesystem;

namespace {
bool NetworkReachable() { return engine::Network::reachability() != engine::NetworkReachability::NotReachable; }

// The menu hooks hold menus of one run; a reset engine starts without them.
const bool bundleMenuHooksReset = [] {
    // Registered by the initialiser of a namespace-scope constant, so no other code has to call
    // it; the constant's value carries no meaning.
    engine::Engine::AddResetHook("AssetBundleManager menus", [] {
        AssetBundleManager::comeBackToMenu = nullptr;
        AssetBundleManager::closePopupInfo = nullptr;
        AssetBundleManager::setChapterScreenBlocked = nullptr;
    });
    return true;
}();
}  // namespace

void AssetBundleManager::Awake() {
    // A second manager removes its whole game object, while the first lives on across scene
    // changes and keeps its downloads and loaded bundles.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AssetBundleManager::Start() { Init(); }

void AssetBundleManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the reference to
    // the surviving manager.
    if (instance_.get() == this) instance_ = nullptr;
}

void AssetBundleManager::Init() {
    // A repeated call must not rebuild the list, which would lose the states of running downloads
    // and loaded bundles.
    if (initialized) return;
    assetBundlesPath = Files::Combine(engine::Application::persistentDataPath(), "AssetBundles") + "/";
    bundlesDataLocalPath = assetBundlesPath + "bundlesData.dat";
    Files::CreateDirectories(assetBundlesPath);
    // An unusable local copy leaves the list empty, and CheckStateOfBundle takes an empty list as
    // "no index yet" and asks for one.
    bundlesData.clear();
    if (Files::Exists(bundlesDataLocalPath)) {
        auto text = Files::ReadAllText(bundlesDataLocalPath);
        auto parsed = text ? ParseBundleIndex(*text, bundlesDataLocalPath) : std::nullopt;
        if (parsed) bundlesData = std::move(*parsed);
        else Log::Error("The local bundle index " + bundlesDataLocalPath + " cannot be used; starting with none");
    }
    // A bundle downloaded in an earlier run plays offline: what is on disk counts. No download
    // runs yet, so whatever the copy says, a file that is not there is missing.
    MarkFilesOnDisk(/*atStart=*/true);
    initialized = true;
    DownloadBundlesData(nullptr, nullptr);
}

std::optional<std::string> AssetBundleManager::BundlePath(const std::string& name) const {
    if (assetBundlesPath.empty()) return std::nullopt;
    // For "/data/AssetBundles/" this gives "/data/AssetBundles". Without the closing slash it
    // would give "/data", and bundles would land one folder too high.
    fs::path folder = fs::path(assetBundlesPath).parent_path();  // the path ends in '/'
    auto joined = engine::SafeJoin(folder.string(), name);
    if (!joined) return std::nullopt;
    // A link inside the folder must not lead out of it.
    std::error_code ec;
    // The weak form accepts a path whose last part does not exist, which is the normal case for a
    // bundle not yet downloaded.
    fs::path realFolder = fs::weakly_canonical(folder, ec);
    // An error from the first call is kept, since the second then does not run. The parent must
    // equal the folder itself, so a name such as "a/b" is refused too: bundles lie directly in the
    // folder.
    fs::path realFile = ec ? fs::path() : fs::weakly_canonical(*joined, ec);
    if (ec || realFile.parent_path() != realFolder) {
        Log::Error("Bundle " + name + " would lie outside the bundle folder; refused");
        return std::nullopt;
    }
    return joined;
}

void AssetBundleManager::MarkFilesOnDisk(bool atStart) {
    for (BundleDataModel& e : bundlesData) {
        auto path = BundlePath(e.Name);
        bool onDisk = path && Files::Exists(*path);
        // The file decides, whatever state the entry had. Without a file, a running download keeps
        // its state except at start, and the other entries go back to None so that they can be
        // downloaded again.
        if (onDisk) e.State = BundleState::AlreadyDownloaded;
        else if (atStart || e.State != BundleState::StartedDownloading) e.State = BundleState::None;
    }
}

// --- the index -------------------------------------------------------------------------------

void AssetBundleManager::DownloadBundlesData(std::function<void()> onSuccess, std::function<void()> onFailure) {
    // CheckStateOfBundle reads this flag to avoid a second index request while one is running.
    // Success clears it in IndexReceived; failure and cancelling clear it through the callback
    // below.
    isBundleDownloadStarted = true;
    // The callbacks may run frames later, so they hold a weak reference and do nothing to a
    // manager destroyed meanwhile.
    engine::Ref<AssetBundleManager> self(this);
    auto failed = [self, onFailure] {
        if (AssetBundleManager* m = self.get()) m->isBundleDownloadStarted = false;
        if (onFailure) onFailure();
    };
    // No size is known for the index and no target file is given, so its bytes arrive in memory.
    StartRoutine(DownloadFileAsync(
        bundlesDataUrl, "", kMaxIndexBytes,
        [self, onSuccess, failed](std::vector<std::uint8_t> bytes) {
            if (AssetBundleManager* m = self.get()) m->IndexReceived(std::move(bytes), onSuccess, failed);
        },
        failed));
}

void AssetBundleManager::IndexReceived(std::vector<std::uint8_t> bytes, std::function<void()> onSuccess,
                                       std::function<void()> onFailure) {
    std::string text(bytes.begin(), bytes.end());
    // Parsed before anything is touched: a damaged index leaves the current list, the local copy
    // and the bundle files as they were. The steps after it compare old and new entries, so they
    // have to run while both lists exist.
    auto parsed = ParseBundleIndex(text, bundlesDataUrl);
    if (!parsed) {
        FailDownload(bundlesDataUrl, "the index is not valid", onFailure);
        return;
    }
    // A changed version makes the file on disk obsolete.
    for (const BundleDataModel& fresh : *parsed)
        for (const BundleDataModel& old : bundlesData)
            if (old.Name == fresh.Name && old.Version != fresh.Version)
                if (auto path = BundlePath(fresh.Name); path && Files::Exists(*path)) Files::Delete(*path);
    // The local copy keeps the states the index gave: a download running now is no state to
    // find at the next start.
    if (!Files::WriteAllText(bundlesDataLocalPath, WriteBundleIndex(*parsed)))
        Log::Error("The bundle index could not be saved to " + bundlesDataLocalPath);
    // A download running keeps its state in the new list in memory.
    for (BundleDataModel& fresh : *parsed)
        for (const BundleDataModel& old : bundlesData)
            if (old.Name == fresh.Name && old.State == BundleState::StartedDownloading && old.Version == fresh.Version)
                fresh.State = BundleState::StartedDownloading;
    // Pointers into the old list end here, including those GetBundleById has handed out.
    bundlesData = std::move(*parsed);
    isBundleDownloadStarted = false;
    stateOfDownloading_ = StateOfDownloading::End;
    completeDownloading_ = true;
    // Has to come before onSuccess, which may ask CheckStateOfBundle again and decide by these
    // states. If a bundle's version went from 3 to 4, its old file was deleted above, so no file
    // is found for it and it is not marked as downloaded.
    MarkFilesOnDisk();
    if (onSuccess) onSuccess();
}

// --- downloads -------------------------------------------------------------------------------

void AssetBundleManager::FailDownload(const std::string& url, const std::string& error,
                                      const std::function<void()>& onFailure) {
    // Also serves failures found before a request exists, so onFailure may run inside the very
    // call that asked for the download.
    stateOfDownloading_ = StateOfDownloading::Error;
    Log::Error("Downloading File Failed! url:" + url + " error:" + error);
    if (onFailure) onFailure();
}

// The parameters are taken by value because the routine outlives the caller's arguments, among
// them strings of list entries that a new index may replace. A run that reaches its end calls
// either onReceived or onFailure, if one is given, and not both.
engine::Routine AssetBundleManager::DownloadFileAsync(std::string url, std::string size, std::uint64_t maxBytes,
                                                      std::function<void(std::vector<std::uint8_t>)> onReceived,
                                                      std::function<void()> onFailure, std::string toFile,
                                                      std::string sha256) {
    // A cancel asked for while nothing was downloading belongs to no download; one asked for
    // once this download is started (even before its first frame) is this download's. So is the
    // progress: the last download's would read as this one's until its first frame.
    isDownloadingBundleCanceled = false;
    currentProgressOfDownloading = 0;
    co_await engine::WaitForEndOfFrame{};
    auto expected = ParseBundleSize(size);
    // A size that is missing, unreadable or zero counts as 1, which keeps the division below
    // defined.
    double expectedSize = expected && *expected > 0 ? *expected : 1;
    completeDownloading_ = false;
    stateOfDownloading_ = StateOfDownloading::Start;
    if (!IsAllowedDownloadUrl(url)) {
        FailDownload(url, "only https addresses are downloaded", onFailure);
        co_return;
    }
    auto request = std::make_unique<engine::HttpRequest>();
    // The index's size may be approximate: it is for the progress display only, and the digest
    // guards the content.
    request->SetMaxBytes(maxBytes);
    request->SetUrlCheck(&IsAllowedDownloadUrl);
    // With a target file the request writes to disk and is given the digest to expect. Bundles go
    // this way, the index does not.
    if (!toFile.empty()) {
        request->SetDownloadFile(toFile);
        request->SetExpectedSha256(sha256);
    }
    request->Send(url);
    while (true) {
        // Completion is looked at before the cancel flag, so a cancel that arrives when the
        // transfer has already finished comes too late and the result counts.
        if (request->isDone()) {
            if (request->isError()) {
                FailDownload(url, request->error(), onFailure);
                co_return;
            }
            std::vector<std::uint8_t> bytes = request->data();
            // The bytes are copied out first, then the request is released before the callback,
            // which may start a download of its own.
            request.reset();
            onReceived(std::move(bytes));
            co_return;
        }
        // With an expected size of 20000000, 5000000 bytes received give 0.25. As the size is
        // approximate, the value can pass 1: 22000000 bytes would give 1.1.
        currentProgressOfDownloading = static_cast<float>(static_cast<double>(request->downloadedBytes()) / expectedSize);
        UpdateProgressDowloading(size, 2);
        if (isDownloadingBundleCanceled) {
            stateOfDownloading_ = StateOfDownloading::Canceled;
            // Cleared as soon as it is served, so the same cancel does not also stop a later
            // download.
            isDownloadingBundleCanceled = false;
            request->Abort();
            if (onFailure) onFailure();
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
}

void AssetBundleManager::UpdateProgressDowloading(const std::string& size, int decimals) {
    DownloadSizeText t = FormatDownloadSize(size, currentProgressOfDownloading, decimals);
    // A text without a suffix keeps the previous one on display.
    if (!t.suffix.empty()) currentSizeSuffix = t.suffix;
    currentProgressOfSize_ = t.text;
}

// Refuses a bad name or a missing digest before any transfer, and then onFailure runs before this
// function returns. The reference to the entry is needed only during the call, as the routine gets
// copies of the address, size and digest.
void AssetBundleManager::DownloadBundle(const BundleDataModel& bundle, std::function<void()> onSuccess,
                                        std::function<void()> onFailure) {
    auto path = BundlePath(bundle.Name);
    if (!path) {
        FailDownload(bundle.Url, "bad bundle name", onFailure);
        return;
    }
    if (bundle.Sha256.empty()) {
        FailDownload(bundle.Url, "the index gives no SHA-256 for " + bundle.Name, onFailure);
        return;
    }
    engine::Ref<AssetBundleManager> self(this);
    StartRoutine(DownloadFileAsync(
        bundle.Url, bundle.Size, kMaxBundleBytes,
        [self, onSuccess](std::vector<std::uint8_t>) {
            // The received bytes are ignored, because the request has already written the bundle
            // to its file.
            AssetBundleManager* m = self.get();
            if (!m) return;
            // Only a file on disk of the right digest is a finished download.
            m->stateOfDownloading_ = StateOfDownloading::End;
            m->completeDownloading_ = true;
            if (onSuccess) onSuccess();
        },
        onFailure, *path, bundle.Sha256));
}

void AssetBundleManager::DownloadAndLoadBundle(BundleDataModel* bundle) {
    // Null is accepted, so a failed lookup can be passed straight in. Asking again while the
    // bundle is downloading or already there does nothing.
    if (!bundle || bundle->State != BundleState::None) return;
    // Set before DownloadBundle is called, because that call can fail at once and its callback
    // must be able to put None back.
    bundle->State = BundleState::StartedDownloading;
    std::string name = bundle->Name;
    Log::Info("DownloadBundle " + name + " Started");
    // Read at the start and kept: only a download begun in the menu goes on to load the stage,
    // wherever the player is when it ends.
    bool fromMenu = engine::SceneManager::GetActiveScene().buildIndex == 0;
    engine::Ref<AssetBundleManager> self(this);
    // Entries are found again by name: a new index may have replaced the list meanwhile.
    auto setState = [self, name](BundleState state) {
        if (AssetBundleManager* m = self.get())
            for (BundleDataModel& e : m->bundlesData)
                if (e.Name == name) e.State = state;
    };
    DownloadBundle(
        *bundle,
        [self, name, fromMenu, setState] {
            AssetBundleManager* m = self.get();
            if (!m) return;
            Log::Info("DownloadBundle " + name + " Complete");
            // The state changes before the event is raised, so its listeners find the bundle
            // already marked.
            setState(BundleState::AlreadyDownloaded);
            m->BundlesDataLoadedEvent.Raise();
            if (fromMenu)
                if (StageLoader* loader = StageLoader::instance())
                    loader->LoadStageAtCheck(loader->currentLevelIdx(), loader->currentCheckpoint(), false);
        },
        [self, fromMenu, setState] {
            AssetBundleManager* m = self.get();
            if (!m) return;
            // Back to None, the only state from which a new attempt can start.
            setState(BundleState::None);
            m->BundlesDataLoadedFailedEvent.Raise();
            if (fromMenu) {
                if (m->closePopupInfo) m->closePopupInfo();
                if (m->setChapterScreenBlocked) m->setChapterScreenBlocked(false);
            }
        });
}

// Downloads one bundle at a time, in list order and without regard to the index. With the states
// AlreadyDownloaded, None, None the second entry starts; further calls return until that download
// ends.
void AssetBundleManager::DownloadBundleFromLevel(int /*index*/) {
    for (const BundleDataModel& e : bundlesData)
        if (e.State == BundleState::StartedDownloading) return;
    for (BundleDataModel& e : bundlesData)
        if (e.State == BundleState::None) {
            DownloadAndLoadBundle(&e);
            return;
        }
}

// --- what the stage loader asks --------------------------------------------------------------

bool AssetBundleManager::InStage() { return engine::SceneManager::GetActiveScene().buildIndex != 0; }

void AssetBundleManager::ShowWaitingCanvas() {
    engine::Ref<InfoOfDownloadingCanvas> canvas = waitingCanvas;
    // The canvas is a parameter, not a capture: a coroutine keeps copies of its parameters, while
    // captures would vanish with this temporary lambda at the first suspension.
    StartRoutine([](engine::Ref<InfoOfDownloadingCanvas> c) -> engine::Routine {
        co_await engine::WaitForEndOfFrame{};
        if (InfoOfDownloadingCanvas* shown = c.get()) shown->Show();
    }(canvas));
}

// True means the stage can be opened from disk now. False means the caller has to give up for the
// moment, while this function has sent the player to the menu, shown the canvas or started a
// download as the case needs.
bool AssetBundleManager::CheckStateOfBundle(int index) {
    auto blockChapters = [](bool blocked) {
        if (setChapterScreenBlocked) setChapterScreenBlocked(blocked);
    };
    if (!bundlesData.empty()) {
        BundleDataModel* bundle = GetBundleById(index);
        if (!bundle) {
            Log::Error("Bundle for Level: " + std::to_string(index) + " not found");
            return false;
        }
        switch (bundle->State) {
            case BundleState::StartedDownloading:
                if (InStage()) {
                    if (comeBackToMenu) comeBackToMenu();
                } else {
                    blockChapters(false);
                }
                ShowWaitingCanvas();
                return false;
            case BundleState::None:
                if (InStage()) {
                    if (comeBackToMenu) comeBackToMenu();
                } else {
                    // The chapter screen stays blocked while the bundle is fetched; a failed
                    // download or closing the canvas on a postponed one opens it again.
                    blockChapters(true);
                }
                if (!NetworkReachable()) {
                    ShowWaitingCanvas();
                    // Remembered for Update, which starts the download of indexLevel once the
                    // network is back.
                    needToDownloadCurrentBundle = true;
                    indexLevel = index;
                    return false;
                }
                DownloadAndLoadBundle(bundle);
                ShowWaitingCanvas();
                return false;
            // AlreadyDownloaded and AlreadyLoaded both end here; loading a file is left to
            // LoadBundleIfNeeded.
            default:
                return true;
        }
    }
    if (isBundleDownloadStarted) return false;
    if (!NetworkReachable()) {
        blockChapters(false);
        ShowWaitingCanvas();
        needToDownloadBundlesData = true;
        return false;
    }
    engine::Ref<AssetBundleManager> self(this);
    // Once the index is in, the same question is asked again. The answer is dropped; what counts
    // is that the second pass starts the missing bundle's download.
    DownloadBundlesData(
        [self, index] {
            if (AssetBundleManager* m = self.get()) m->CheckStateOfBundle(index);
        },
        nullptr);
    blockChapters(false);
    ShowWaitingCanvas();
    return false;
}

// The first entry listing the stage wins, and null means none does. The pointer leads into
// bundlesData, so do not keep it across frames.
BundleDataModel* AssetBundleManager::GetBundleById(int index) {
    for (BundleDataModel& e : bundlesData)
        if (std::find(e.AllScenesIndexes.begin(), e.AllScenesIndexes.end(), index) != e.AllScenesIndexes.end()) return &e;
    return nullptr;
}

const BundleDataModel* AssetBundleManager::GetBundleById(int index) const {
    return const_cast<AssetBundleManager*>(this)->GetBundleById(index);
}

std::shared_ptr<engine::AssetBundle> AssetBundleManager::GetAssetBundle(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = loadedAssetBundles.find(name);
    return it == loadedAssetBundles.end() ? nullptr : it->second;
}

bool AssetBundleManager::BundleByIdLoaded(int index) const {
    // Asks the map of open bundles and not the entry's State, so true means that GetAssetBundle
    // will deliver it.
    const BundleDataModel* e = GetBundleById(index);
    return e && GetAssetBundle(e->Name) != nullptr;
}

// --- loading ---------------------------------------------------------------------------------

engine::Routine AssetBundleManager::LoadBundleIfNeeded(int index) {
    BundleDataModel* bundle = GetBundleById(index);
    if (!bundle || bundle->State == BundleState::AlreadyLoaded) co_return;
    // Copied because the entry may be gone once the routine has waited. If loading fails, the
    // callback does not run and the state stays as it was, so a later call tries again.
    std::string name = bundle->Name;
    engine::Ref<AssetBundleManager> self(this);
    // Built apart from the co_await: g++ 12 destroys temporaries of a co_await expression twice.
    std::function<void()> done = [self, name] {
        AssetBundleManager* m = self.get();
        if (!m) return;
        Log::Info("AssetBundleLoaded " + name + " Complete");
        for (BundleDataModel& e : m->bundlesData)
            if (e.Name == name) e.State = BundleState::AlreadyLoaded;
        ++m->countBundlesLoaded;
    };
    engine::Routine load = LoadAssetBundleFromFileAsync(name, std::move(done));
    co_await std::move(load);
}

void AssetBundleManager::LoadAssetBundle(const std::string& name, std::function<void()> callback,
                                         std::function<void()> /*failCallback*/) {
    if (GetAssetBundle(name)) return;
    StartRoutine(LoadAssetBundleFromFileAsync(name, std::move(callback)));
}

engine::Routine AssetBundleManager::LoadAssetBundleFromFileAsync(std::string name, std::function<void()> callback) {
    auto failed = [&name] { Log::Error("Failed to load asset bundle '" + name + "'"); };
    auto path = BundlePath(name);
    if (!path) {
        failed();
        co_return;
    }
    // The file on disk must still be the one the index names. Reading and hashing up to the
    // size cap takes long, so a worker does it while the frames go on.
    std::string expected;
    for (const BundleDataModel& e : bundlesData)
        if (e.Name == name && !e.Sha256.empty()) expected = e.Sha256;
    if (!expected.empty()) {
        // The worker gets its own copies of the path and digest and touches no member of the
        // manager, whose list may change on the main thread meanwhile.
        auto matches = std::async(std::launch::async, [file = *path, expected] {
            auto bytes = Files::ReadAllBytes(file);
            return bytes && engine::Sha256::Hex(*bytes) == expected;
        });
        // A wait of zero seconds only polls. Calling get() straight away would freeze the frame
        // until the whole file had been hashed.
        while (matches.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            co_await engine::WaitForNextFrame{};
        if (!matches.get()) {
            Log::Error("Bundle " + name + " on disk does not match its SHA-256");
            failed();
            co_return;
        }
    }
    auto request = engine::AssetBundle::LoadFromFileAsync(*path);
    while (request && !request->isDone()) co_await engine::WaitForNextFrame{};
    if (!request || !request->assetBundle()) {
        failed();
        co_return;
    }
    // Stored before the callback runs, so code called from there already finds the bundle by name.
    loadedAssetBundles[name] = request->assetBundle();
    if (callback) callback();
}

std::optional<std::string> AssetBundleManager::GetSceneNameFromBundle(int index) const {
    const BundleDataModel* e = GetBundleById(index);
    if (!e) return std::nullopt;
    auto bundle = GetAssetBundle(e->Name);
    if (!bundle) return std::nullopt;
    // The stage's place in the index list is also its place among the bundle's scene paths, so
    // both must keep the same order. For stages 4, 5, 6, stage 5 is at 1 and takes the second
    // path.
    auto at = std::find(e->AllScenesIndexes.begin(), e->AllScenesIndexes.end(), index) - e->AllScenesIndexes.begin();
    std::vector<std::string> paths = bundle->GetAllScenePaths();
    if (at >= static_cast<long>(paths.size())) {
        Log::Error("Bundle " + e->Name + " has no scene for stage " + std::to_string(index));
        return std::nullopt;
    }
    return paths[static_cast<size_t>(at)];
}

std::shared_ptr<const nlohmann::ordered_json> AssetBundleManager::GetObjectByPath(const std::string& path,
                                                                                  const std::string& bundleName,
                                                                                  const std::string& type) const {
    auto bundle = GetAssetBundle(bundleName);
    if (!bundle) return nullptr;
    // Folder and extension are dropped and the rest is lowered: "Levels/House/Door.prefab" is
    // looked up as "door". Assets that differ only by folder are therefore told apart by type
    // alone.
    std::string stem = fs::path(path).stem().string();
    // The unsigned char matters, as std::tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return bundle->LoadAsset(stem, type);
}

// Changes no material; it looks up the shader each one names and warns about those not found.
void AssetBundleManager::UpdateShaders(const std::string& name) {
    auto bundle = GetAssetBundle(name);
    if (!bundle) return;
    for (const engine::BundleAsset& asset : bundle->LoadAllAssets("Material")) {
        std::string shader = asset.data && asset.data->contains("shader") && (*asset.data)["shader"].is_string()
                                 ? (*asset.data)["shader"].get<std::string>()
                                 : std::string();
        if (!engine::Shader::Find(shader))
            Log::Warning("unable to refresh shader: " + shader + " in material " + asset.name);
    }
}

void AssetBundleManager::UnloadAllBundles() {
    for (auto& [name, bundle] : loadedAssetBundles)
        if (bundle) bundle->Unload(true);
    engine::AssetBundle::UnloadAllAssetBundles(true);
    // The files remain on disk, so loaded entries step back to AlreadyDownloaded. Left at
    // AlreadyLoaded, they would be skipped by LoadBundleIfNeeded although nothing is open.
    for (BundleDataModel& e : bundlesData)
        if (e.State == BundleState::AlreadyLoaded) e.State = BundleState::AlreadyDownloaded;
    loadedAssetBundles.clear();
}

// --- per frame and the waiting canvas --------------------------------------------------------

void AssetBundleManager::Update() {
    InfoOfDownloadingCanvas* canvas = waitingCanvas.get();
    // Handled first, so a postponed bundle given up in this frame is not started a few lines
    // further down.
    if (canvas && canvas->Active() && Util::IsBackClicked()) CloseWaitingCanvas();
    if (needToDownloadBundlesData && NetworkReachable()) {
        needToDownloadBundlesData = false;
        DownloadBundlesData(nullptr, nullptr);
    }
    if (needToDownloadCurrentBundle && NetworkReachable()) {
        // Cleared before the call, so one return of the network starts one attempt. The lookup may
        // give null if a newer index no longer lists the stage.
        needToDownloadCurrentBundle = false;
        DownloadAndLoadBundle(GetBundleById(indexLevel));
    }
}

void AssetBundleManager::CloseWaitingCanvas() {
    if (InfoOfDownloadingCanvas* canvas = waitingCanvas.get()) canvas->Hide();
    // A running download picks this up at its next step, and its failure callback tidies the menu.
    // If nothing is running, the next download clears the flag when it starts.
    isDownloadingBundleCanceled = true;
    // A postponed bundle has no download whose failure could close the popup and open the chapter
    // screen, so both are done here.
    if (needToDownloadCurrentBundle) {
        needToDownloadCurrentBundle = false;
        if (closePopupInfo) closePopupInfo();
        if (setChapterScreenBlocked) setChapterScreenBlocked(false);
    }
}

}  // namespace tavlin
