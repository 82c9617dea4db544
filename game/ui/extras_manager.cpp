#include "game/ui/extras_manager.h"

#include <algorithm>

namespace tavlin {

void ExtrasManager::Awake() {
    if (instance_) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

// The extras file itself comes with the extras screen.
void ExtrasManager::RecalcMaxLevelIndex(int newMax) { maxEverLevel = std::max(maxEverLevel, newMax); }

}  // namespace tavlin

namespace tavlin {

bool ExtrasManager::IsExtraUnlocked(std::string_view name) const {
    return std::find(unlockedExtras.begin(), unlockedExtras.end(), name) != unlockedExtras.end();
}

void ExtrasManager::UnlockExtra(std::string_view name) {
    if (IsExtraUnlocked(name)) return;
    unlockedExtras.emplace_back(name);
    wereNewExtrasUnlocked = true;
}

}  // namespace tavlin
