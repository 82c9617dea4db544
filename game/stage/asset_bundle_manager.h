#pragma once
// AssetBundleManager: stages from build index 6 on come from bundles downloaded on demand into
// the persistent folder. The manager keeps the bundle index, fetches it at start, tells the
// stage loader whether a stage can load now (starting a download or a wait for a connection
// when not), downloads with progress, loads and unloads bundles and drives the waiting canvas.
// Everything downloaded is checked (plain names, https, size caps, SHA-256) before it is
// written or loaded.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/asset_bundle.h"
#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/stage/bundle_data_model.h"

namespace tavlin {

class InfoOfDownloadingCanvas;

enum class StateOfDownloading { Start = 0, End = 1, Error = 2, Canceled = 3 };

class AssetBundleManager : public engine::Behaviour {
public:
    static constexpr int MinLevelFromBundle = 6;
    static constexpr const char* BundlesDataUrl = "https://bundles.tavlin.example/v1/bundlesData.json";

    static AssetBundleManager* Instance() { return instance_.get(); }

    // Where the index comes from (tests point it at a local server).
    std::string bundlesDataUrl = BundlesDataUrl;
    engine::Ref<InfoOfDownloadingCanvas> waitingCanvas;

    template <class V> void Fields(V& v) {
        v("bundlesDataUrl", bundlesDataUrl);
        v("waitingCanvas", waitingCanvas);
    }

    // The menus this manager steers while a stage waits for its bundle. The menus set them
    // when they start (the debug canvas, the title screen, the chapter screen), whether or not
    // a manager exists yet; a menu that is gone does nothing.
    static inline std::function<void()> comeBackToMenu;             // from a stage back to the main menu
    static inline std::function<void()> closePopupInfo;             // the title screen's information popup
    static inline std::function<void(bool)> setChapterScreenBlocked;

    engine::Event<> BundlesDataLoadedEvent;
    engine::Event<> BundlesDataLoadedFailedEvent;

    const std::string& CurrentProgressOfSize() const { return currentProgressOfSize_; }
    bool CompleteDownloading() const { return completeDownloading_; }
    StateOfDownloading stateOfDownloading() const { return stateOfDownloading_; }
    float CurrentProgressOfDownloading() const { return currentProgressOfDownloading; }
    bool HasBundlesData() const { return !bundlesData.empty(); }

    // Run-time.
    std::string assetBundlesPath;
    std::string bundlesDataLocalPath;
    std::string currentSizeSuffix;
    float currentProgressOfDownloading = 0;
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> loadedAssetBundles;
    std::vector<BundleDataModel> bundlesData;
    bool initialized = false;
    bool needToDownloadCurrentBundle = false;
    bool needToDownloadBundlesData = false;
    bool isBundleDownloadStarted = false;
    bool isDownloadingBundleCanceled = false;
    int countBundlesLoaded = 0;
    int indexLevel = 0;

    void Init();
    bool CheckStateOfBundle(int index);
    engine::Routine LoadBundleIfNeeded(int index);
    std::optional<std::string> GetSceneNameFromBundle(int index) const;
    void DownloadBundleFromLevel(int index);
    void UnloadAllBundles();
    void CloseWaitingCanvas();

    BundleDataModel* GetBundleById(int index);
    const BundleDataModel* GetBundleById(int index) const;
    std::shared_ptr<engine::AssetBundle> GetAssetBundle(const std::string& name) const;
    bool BundleByIdLoaded(int index) const;
    void LoadAssetBundle(const std::string& name, std::function<void()> callback, std::function<void()> failCallback);
    std::shared_ptr<const nlohmann::ordered_json> GetObjectByPath(const std::string& path, const std::string& bundleName,
                                                                  const std::string& type) const;
    void UpdateShaders(const std::string& name);
    void DownloadAndLoadBundle(BundleDataModel* bundle);
    void DownloadBundle(const BundleDataModel& bundle, std::function<void()> onSuccess, std::function<void()> onFailure);
    void DownloadBundlesData(std::function<void()> onSuccess, std::function<void()> onFailure);

    // The bundle file's path, only for a plain name whose path stays inside the bundle folder.
    std::optional<std::string> BundlePath(const std::string& name) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Fetches url with progress and cancel, then hands the bytes to onReceived, which ends the
    // download by calling its own success or failure path. With toFile the body is streamed
    // there by the request's worker while it is hashed, so memory stays flat whatever its size:
    // the file replaces the old one only when complete and of that SHA-256, and onReceived gets
    // no bytes. Every address on the way, redirects included, must be an allowed one.
    engine::Routine DownloadFileAsync(std::string url, std::string size, std::uint64_t maxBytes,
                                      std::function<void(std::vector<std::uint8_t>)> onReceived,
                                      std::function<void()> onFailure, std::string toFile = {},
                                      std::string sha256 = {});
    engine::Routine LoadAssetBundleFromFileAsync(std::string name, std::function<void()> callback);
    void FailDownload(const std::string& url, const std::string& error, const std::function<void()>& onFailure);
    void IndexReceived(std::vector<std::uint8_t> bytes, std::function<void()> onSuccess, std::function<void()> onFailure);
    // Files on disk are downloaded; a missing one is None, unless its download runs (never at
    // start).
    void MarkFilesOnDisk(bool atStart = false);
    void ShowWaitingCanvas();
    void UpdateProgressDowloading(const std::string& size, int decimals);
    static bool InStage();

    std::string currentProgressOfSize_;
    bool completeDownloading_ = false;
    StateOfDownloading stateOfDownloading_ = StateOfDownloading::Start;

    static inline engine::Ref<AssetBundleManager> instance_;
};

}  // namespace tavlin
