/*
 * Keeps the unlocked extras, the new-extras flag and the highest level in memory and mirrors them
 * to one file. Awake registers the first manager, loads the file and makes the object survive
 * scene changes; Start then runs a routine that waits for the achievement manager and subscribes
 * to its authentication event. An unlock or a level change updates the memory and then asks for
 * the file to be rewritten, while a newly added name and a completed authentication also report
 * progress.
 */
#include "game/ui/extras_manager.h"

#include <algorithm>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/achievements/achievement_manager.h"
#include "game/ui/extras_file.h"
#include "game/ui/stub_chapters_manager.h"

namespace tavlin {

void ExtrasManager::Awake() {
    if (instance_) return;  // a later manager stays unregistered and does nothing
    instance_ = this;
    ReadFile();
    engine::DontDestroyOnLoad(gameObject());
}

void ExtrasManager::Start() {
    if (instance_.get() == this) StartRoutine(SubscribeToAchievements());
}

void ExtrasManager::OnDestroy() {
    // The callback captures this, so it must be removed from the very manager it was added to
    // before this object goes.
    if (AchievementManager* manager = achievements_.get()) manager->OnAuthenticateCompletedEvent.Unsubscribe(authToken_);
    achievements_ = nullptr;
    if (instance_.get() == this) instance_ = nullptr;
}

std::string ExtrasManager::FilePath() { return engine::Application::persistentDataPath() + FILE_NAME; }

// Resets to defaults first, so an absent, unreadable or damaged file leaves an empty list and
// level 2. fileKept_ ends up true only when an existing file could not be read or moved aside, and
// WriteFile then refuses to overwrite it.
void ExtrasManager::ReadFile() {
    unlocked.clear();
    wereNewExtrasUnlocked = false;
    maxEverLevel = 2;
    fileKept_ = false;
    const std::string path = FilePath();
    if (!engine::Files::Exists(path)) return;
    std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAllBytes(path);  // logs why not
    if (!bytes) {
        fileKept_ = true;
        return;
    }
    std::optional<ExtrasFileState> state = ReadExtrasFile(*bytes, path);
    if (!state) {
        // Start empty; the damaged file stays beside the fresh one for inspection.
        fileKept_ = !engine::Files::KeepDamagedAside(path, "damaged extras");
        return;
    }
    unlocked = std::move(state->unlocked);
    wereNewExtrasUnlocked = state->wereNewAdded;
    // Level 2 is the floor: a stored 0 becomes 2, a stored 7 stays 7.
    maxEverLevel = std::max(2, state->mel);
}

void ExtrasManager::WriteFile() {
    engine::Log::Error("Writing extras");
    const std::string path = FilePath();
    if (fileKept_) {
        engine::Log::Error(path + " could not be read or kept aside; it is not saved over");
        return;
    }
    std::optional<std::vector<std::uint8_t>> bytes = ExtrasFileBytes({unlocked, wereNewExtrasUnlocked, maxEverLevel});
    if (!bytes) return;
    // Written through a temporary file renamed into place: a crash mid-write keeps the old file.
    if (!engine::Files::WriteAllBytes(path, *bytes)) engine::Log::Error("Cannot write " + path);
}

bool ExtrasManager::IsExtraUnlocked(std::string_view extraName) const {
    return std::find(unlocked.begin(), unlocked.end(), extraName) != unlocked.end();
}

void ExtrasManager::UnlockExtra(std::string_view extraId) {
    if (!IsExtraUnlocked(extraId)) {
        unlocked.emplace_back(extraId);
        wereNewExtrasUnlocked = true;
        // Runs after the name is added, so the reported shares already count it.
        RecheckAchievements();
    }
    WriteFile();
}

void ExtrasManager::RecalcMaxLevelIndex(int newMax) {
    maxEverLevel = std::max(maxEverLevel, newMax);
    WriteFile();
}

void ExtrasManager::ReportProgress(bool onlyWhenBehind) {
    AchievementManager* manager = AchievementManager::instance();
    if (!manager) return;
    const double count = static_cast<double>(unlocked.size());
    const double listed = static_cast<double>(StubChaptersManager().GetExtras().size());
    // Caps the share at 100, as the list can grow past the half target of 8: 4 extras give 50,
    // while 10 would give 125 and are reported as 100. With onlyWhenBehind, a value the service
    // already holds or exceeds is not sent again.
    auto report = [&](const char* id, double share) {
        share = std::min(100.0, share);
        if (!onlyWhenBehind || manager->GetAchievementProgress(id) < share) manager->SetAchievement(id, share);
    };
    report(ACZI_HALF_EXTRAS, 100.0 * count / kHalfExtras);
    if (listed > 0) report(ACZI_ALL_EXTRAS, 100.0 * count / listed);
}

void ExtrasManager::RecheckAchievements() {
    AchievementManager* manager = AchievementManager::instance();
    if (!manager) return;
    ReportProgress(false);
    const std::size_t listed = StubChaptersManager().GetExtras().size();
    if (unlocked.size() == static_cast<std::size_t>(kHalfExtras)) manager->SetAchievement(ACZI_HALF_EXTRAS, 100);
    if (unlocked.size() == listed) manager->SetAchievement(ACZI_ALL_EXTRAS, 100);
}

void ExtrasManager::OnAuthenticated() { ReportProgress(true); }

engine::Routine ExtrasManager::SubscribeToAchievements() {
    while (!AchievementManager::instance()) co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};
    // Looked up again after the extra frame, since the manager found by the loop may be gone by
    // then.
    if (AchievementManager* manager = AchievementManager::instance()) {
        achievements_ = manager;
        authToken_ = manager->OnAuthenticateCompletedEvent.Subscribe([this] { OnAuthenticated(); });
    }
}

}  // namespace tavlin
