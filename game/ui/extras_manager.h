#pragma once
// ExtrasManager: the persistent keeper of the unlocked extras, the title's new-extras mark and
// the highest stage ever reached, all stored in the extras file "<persistent>/extras.sav",
// written whole on every change. It reports the two keepsake achievements.
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class AchievementManager;

class ExtrasManager : public engine::Behaviour {
public:
    static constexpr const char* FILE_NAME = "/extras.sav";
    static constexpr const char* ACZI_ALL_EXTRAS = "com.brintel.memento";
    static constexpr const char* ACZI_HALF_EXTRAS = "com.brintel.bafofmemories";
    static constexpr int kHalfExtras = 8;

    static ExtrasManager* instance() { return instance_.get(); }

    int maxEverLevel = 2;  // the highest stage ever reached
    bool wereNewExtrasUnlocked = false;  // since the extras screen was last seen
    std::vector<std::string> unlocked;  // in unlocking order

    bool IsExtraUnlocked(std::string_view extraName) const;
    // Adds a new name (marking new extras and reporting the achievements); writes the file
    // in every case.
    void UnlockExtra(std::string_view extraId);
    // Keeps the larger of the recorded highest stage and newMax; writes the file in every case.
    void RecalcMaxLevelIndex(int newMax);

    static std::string FilePath();
    // The file was found but could neither be read nor kept aside: it is not written over.
    bool fileKept() const { return fileKept_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ReadFile();
    void WriteFile();
    // Reports the share found to both achievements; with `onlyWhenBehind`, only where the
    // service holds less.
    void ReportProgress(bool onlyWhenBehind);
    void RecheckAchievements();
    void OnAuthenticated();
    engine::Routine SubscribeToAchievements();

    bool fileKept_ = false;
    engine::Ref<AchievementManager> achievements_;  // subscribed to
    int authToken_ = 0;
    static inline engine::Ref<ExtrasManager> instance_;
};

}  // namespace tavlin
