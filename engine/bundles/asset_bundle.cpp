/*
 * Loads bundle files, keeps the list of loaded ones and serves scenes and assets from them. Open
 * does the checking and reading for both load paths: LoadFromFile lists the bundle at once, while
 * LoadFromFileAsync parks its key in opening and lists the bundle from a callback posted to the
 * main thread. Both lists live in one shared Bundles, and a key in either blocks another load of
 * that file. Unload and Reset empty a bundle's contents and set loaded_ to false, after which
 * Usable refuses its load calls.
 */
#include "engine/bundles/asset_bundle.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/scene/scene_data.h"

namespace engine {
namespace {

// A bundle holds a few stages; anything bigger is not one of ours.
constexpr std::int64_t kMaxBundleBytes = 256ll << 20;

struct Bundles {
    std::vector<std::shared_ptr<AssetBundle>> loaded;
    std::vector<std::string> opening;  // keys of loads whose result is not delivered yet
    bool hooked = false;
};

Bundles& B() {
    static Bundles b;
    return b;
}

// hooked stays true through Reset, so the hook is added once however many loads follow.
void EnsureHooked() {
    if (B().hooked) return;
    B().hooked = true;
    Engine::AddResetHook("bundles", [] { AssetBundle::Reset(); });
}

// Resolves links and dots, so a/../b.bin and b.bin share one key when a is a plain folder. When
// the path can't be resolved, the text as given is the key.
std::string KeyOf(const std::string& path) {
    std::error_code ec;
    auto full = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : full.string();
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path) {
    EnsureHooked();
    std::string key = KeyOf(path);
    auto& b = B();
    bool inUse = std::find(b.opening.begin(), b.opening.end(), key) != b.opening.end();
    for (auto& bundle : b.loaded) inUse = inUse || bundle->key_ == key;
    if (inUse) {
        Log::Error(path + ": this asset bundle is already loaded");
        return nullptr;
    }
    std::int64_t size = Files::Length(path);
    if (size < 0) {
        Log::Error(path + ": no such asset bundle");
        return nullptr;
    }
    // Checked before the read, so an oversized file is not brought into memory. Exactly 268435456
    // bytes still passes.
    if (size > kMaxBundleBytes) {
        Log::Error(path + ": damaged bundle: " + std::to_string(size) + " bytes is too big");
        return nullptr;
    }
    auto text = Files::ReadAllText(path);
    if (!text) return nullptr;
    auto contents = ReadBundle(*text, path);
    if (!contents) return nullptr;
    auto bundle = std::make_shared<AssetBundle>();
    bundle->name_ = std::filesystem::path(path).filename().string();
    bundle->key_ = key;
    bundle->contents_ = std::move(*contents);
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    auto bundle = Open(path);
    if (!bundle) return nullptr;
    bundle->loaded_ = true;
    B().loaded.push_back(bundle);
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    auto bundle = Open(path);
    // A failed load has an empty key and is not put in opening; its callback is still posted, so
    // completed is raised with a null bundle.
    std::string key = bundle ? bundle->key_ : std::string();
    if (bundle) B().opening.push_back(key);
    // The work is done; the result still waits for a later frame, as a real load would.
    Engine::PostToMainThread([request, bundle, key] {
        auto& b = B();
        auto it = std::find(b.opening.begin(), b.opening.end(), key);
        // A Reset before this callback clears opening; with the key gone, the request finishes
        // without a bundle.
        if (bundle && it != b.opening.end()) {
            b.opening.erase(it);
            bundle->loaded_ = true;
            b.loaded.push_back(bundle);
            request->bundle_ = bundle;
        }
        // done_ is set before the event, so handlers already see isDone() and the bundle.
        request->done_ = true;
        request->completed.Raise(request.get());
    });
    return request;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return B().loaded; }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // Works on a copy, since Unload erases from the list it would be walking.
    auto loaded = B().loaded;
    for (auto& bundle : loaded) bundle->Unload(unloadAllObjects);
}

// Bundles are searched in the order they were listed, so the earliest one wins when two hold the
// same path.
std::shared_ptr<SceneData> AssetBundle::FindLoadedScene(std::string_view path) {
    for (auto& bundle : B().loaded)
        for (auto& scene : bundle->contents_.scenes)
            if (scene.path == path) return scene.data;
    return nullptr;
}

bool AssetBundle::Usable(const char* what) const {
    if (loaded_) return true;
    Log::Error("Asset bundle \"" + name_ + "\" is unloaded: cannot " + what);
    return false;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    for (auto& s : contents_.scenes) paths.push_back(s.path);
    return paths;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (auto& a : contents_.assets) names.push_back(a.name);
    return names;
}

bool AssetBundle::Contains(std::string_view name) const {
    for (auto& a : contents_.assets)
        if (a.name == name) return true;
    return false;
}

std::shared_ptr<const nlohmann::ordered_json> AssetBundle::LoadAsset(std::string_view name,
                                                                     std::string_view type) const {
    if (!Usable("load an asset")) return nullptr;
    // The first record with this name decides: another type gives null without a log line.
    for (auto& a : contents_.assets)
        if (a.name == name) return type.empty() || a.type == type ? a.data : nullptr;
    return nullptr;
}

std::vector<BundleAsset> AssetBundle::LoadAllAssets(std::string_view type) const {
    std::vector<BundleAsset> out;
    if (!Usable("load assets")) return out;
    for (auto& a : contents_.assets)
        if (type.empty() || a.type == type) out.push_back(a);
    return out;
}

std::shared_ptr<SceneData> AssetBundle::GetScene(std::string_view path) const {
    for (auto& s : contents_.scenes)
        if (s.path == path) return s.data;
    return nullptr;
}

bool AssetBundle::LoadScene(std::string_view path, LoadSceneMode mode) const {
    if (!Usable("load a scene")) return false;
    auto data = GetScene(path);
    if (!data) {
        Log::Error("Asset bundle \"" + name_ + "\" has no scene \"" + std::string(path) + "\"");
        return false;
    }
    return SceneManager::LoadSceneData(std::move(data), -1, mode);
}

std::shared_ptr<AsyncOperation> AssetBundle::LoadSceneAsync(std::string_view path, LoadSceneMode mode) const {
    std::shared_ptr<SceneData> data;
    if (Usable("load a scene")) {
        data = GetScene(path);
        if (!data) Log::Error("Asset bundle \"" + name_ + "\" has no scene \"" + std::string(path) + "\"");
    }
    // Null data is passed on too, so the caller's operation comes from the scene manager after a
    // failure as well.
    return SceneManager::LoadSceneDataAsync(std::move(data), -1, mode);
}

void AssetBundle::Unload(bool /*unloadAllObjects*/) {
    if (!loaded_) return;
    loaded_ = false;
    contents_ = {};
    auto& list = B().loaded;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& b) { return b.get() == this; });
    if (it == list.end()) return;
    std::shared_ptr<AssetBundle> keepAlive = std::move(*it);  // the list may hold the last reference
    list.erase(it);
}

void AssetBundle::Reset() {
    auto& b = B();
    // Doesn't call Unload, which would erase from this list during the loop. Bundles still held
    // elsewhere live on, but unloaded and empty.
    for (auto& bundle : b.loaded) {
        bundle->loaded_ = false;
        bundle->contents_ = {};
    }
    b.loaded.clear();
    b.opening.clear();
}

}  // namespace engine
