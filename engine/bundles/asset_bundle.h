#pragma once
// Asset bundles: downloadable containers of scenes and assets (format in bundle_reader.h).
// A bundle is read whole when its load starts; the result arrives from the next frame on
// (Phase::Continuations). A damaged file gives no bundle and a logged error. The same file
// can't be loaded twice at once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/bundle_reader.h"
#include "engine/core/event.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class AssetBundle;

// A bundle load in progress. progress is 0 until done, then 1.
class AssetBundleCreateRequest {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    // The bundle, or null when the load failed (or is not done).
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
    Event<AssetBundleCreateRequest*> completed;

private:
    friend class AssetBundle;
    bool done_ = false;
    std::shared_ptr<AssetBundle> bundle_;
};

class AssetBundle {
public:
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    // At once (tools, tests); null on failure.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);
    // A scene of any loaded bundle by its path; null when none has it.
    static std::shared_ptr<SceneData> FindLoadedScene(std::string_view path);

    // The bundle file's name.
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    bool isStreamedSceneAssetBundle() const { return !contents_.scenes.empty(); }

    std::vector<std::string> GetAllScenePaths() const;
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const;

    // The asset's record, when it has this type (an empty type takes any); null otherwise.
    // Records are shared: one handed out stays valid after the bundle is unloaded.
    std::shared_ptr<const nlohmann::ordered_json> LoadAsset(std::string_view name, std::string_view type) const;
    // Reads the asset into a typed record through its Fields visitor; false when absent.
    template <class T>
    bool LoadAsset(std::string_view name, std::string_view type, T& out) const {
        auto record = LoadAsset(name, type);
        if (!record) return false;
        FieldReader reader(*record, name_ + ":" + std::string(name), nullptr);
        out.Fields(reader);
        return true;
    }
    // Every asset of the type (empty: all), in file order.
    std::vector<BundleAsset> LoadAllAssets(std::string_view type) const;

    std::shared_ptr<SceneData> GetScene(std::string_view path) const;
    // Through the scene manager; the scene is not in the build list (build index -1).
    bool LoadScene(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single) const;
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view path,
                                                   LoadSceneMode mode = LoadSceneMode::Single) const;

    // Frees the bundle's contents. Records and scene data already handed out are shared and
    // stay valid for whoever holds them, with or without unloadAllObjects.
    void Unload(bool unloadAllObjects);

    static void Reset();

private:
    static std::shared_ptr<AssetBundle> Open(const std::string& path);
    bool Usable(const char* what) const;

    std::string name_;
    std::string key_;  // the file's full path, for the one-load rule
    bool loaded_ = false;
    BundleContents contents_;
};

}  // namespace engine
