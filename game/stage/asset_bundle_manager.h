#pragma once
// AssetBundleManager: the persistent manager of the stages that come as downloadable bundles
// (from MinLevelFromBundle on). What the stage loader calls of it; a stage below 6 needs none
// of it, and without a manager a bundle stage is refused with a logged error.
#include <optional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace tavlin {

class AssetBundleManager : public engine::Behaviour {
public:
    static constexpr int MinLevelFromBundle = 6;

    static AssetBundleManager* Instance() { return instance_.get(); }

    // True when the stage's bundle is on the device; otherwise it starts what is needed.
    bool CheckStateOfBundle(int index);
    // Loads the stage's bundle file unless it is loaded.
    engine::Routine LoadBundleIfNeeded(int index);
    // The stage's scene path inside its loaded bundle, or none.
    std::optional<std::string> GetSceneNameFromBundle(int index);
    // Starts a background download of the next missing bundle.
    void DownloadBundleFromLevel(int index);
    void UnloadAllBundles();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AssetBundleManager> instance_;
};

}  // namespace tavlin
