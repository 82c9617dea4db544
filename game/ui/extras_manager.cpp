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
