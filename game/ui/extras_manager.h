#pragma once
// ExtrasManager: the persistent keeper of the extras and of the highest stage ever reached,
// which the chapter list reads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class ExtrasManager : public engine::Behaviour {
public:
    static ExtrasManager* instance() { return instance_.get(); }

    int maxEverLevel = 2;  // the highest stage ever reached
    bool wereNewExtrasUnlocked = false;  // since the extras screen was last seen
    std::vector<std::string> unlockedExtras;

    bool IsExtraUnlocked(std::string_view name) const;
    // Adds the name to the unlocked list (a new one marks new extras).
    void UnlockExtra(std::string_view name);

    // Keeps the larger of the recorded highest stage and newMax.
    void RecalcMaxLevelIndex(int newMax);
    void Awake() override;

private:
    static inline engine::Ref<ExtrasManager> instance_;
};

}  // namespace tavlin
