#include "game/stage/asset_bundle_manager.h"

#include "engine/core/log.h"

namespace tavlin {

void AssetBundleManager::Awake() {
    if (instance_) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AssetBundleManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

bool AssetBundleManager::CheckStateOfBundle(int index) {
    engine::Log::Error("No bundle holds stage " + std::to_string(index));
    return false;
}

engine::Routine AssetBundleManager::LoadBundleIfNeeded(int) { co_return; }

std::optional<std::string> AssetBundleManager::GetSceneNameFromBundle(int) { return std::nullopt; }

void AssetBundleManager::DownloadBundleFromLevel(int) {}

void AssetBundleManager::UnloadAllBundles() {}

}  // namespace tavlin
