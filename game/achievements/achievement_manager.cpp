/*
 * Keeps one manager alive across scene loads and mirrors the service's achievement states in a
 * local list. Start prepares the id table and the service, and either way of signing in leads to
 * OnSignedIn, which asks for the achievements; OnLoaded then fills the list and raises the
 * completion event. Reports travel the other way: the game's id is mapped to the service's
 * identifier, and SetAchievement adds to the list only once the service confirms. Callbacks that
 * need the manager hold a Ref and test it when they run, because the manager may be gone by then.
 */
#include "game/achievements/achievement_manager.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/service/game_service.h"

namespace tavlin {

namespace {

// "%g" keeps six significant digits and drops trailing zeros, so 100 prints as "100" and
// 33.3333333 as "33.3333"; its longest result fits well within the 32 bytes.
std::string AchievementNumberText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Each pair holds the game's id first and the service's identifier second; the lookups
// compare whole strings, case included.
const std::vector<std::pair<std::string, std::string>>& AchievementManager::IdTable() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"com.brintel.tavlinforever", "ACH_01_TAVLIN_FOREVER"},
        {"com.brintel.fallofleviathan", "ACH_02_FALL_OF_LEVIATHAN"},
        {"com.brintel.findyou", "ACH_03_FIND_YOU"},
        {"com.brintel.notsohappy", "ACH_04_NOT_SO_HAPPY"},
        {"com.brintel.memento", "ACH_05_MEMENTO"},
        {"com.brintel.bafofmemories", "ACH_06_BAG_OF_MEMORIES"},
        {"com.brintel.wilhelmtell", "ACH_07_WILHELM_TELL"},
        {"com.brintel.dinnerserved", "ACH_08_DINNER_SERVED"},
        {"com.brintel.jive", "ACH_09_JIVE"},
        {"com.brintel.takemyhand", "ACH_10_TAKE_MY_HAND"},
        {"com.brintel.walkinthepark", "ACH_11_WALK_IN_THE_PARK"},
        {"com.brintel.rascals", "ACH_12_RASCALS"},
        {"com.brintel.loveletter", "ACH_13_LOVE_LETTER"},
        {"com.brintel.fancytech", "ACH_14_FANCY_TECH"},
        {"com.brintel.afraidofthedark", "ACH_15_AFRAID_OF_THE_DARK"},
        {"com.brintel.drownedfish", "ACH_16_DROWNED_FISH"},
        {"com.brintel.arewelost", "ACH_17_ARE_WE_LOST"},
        {"com.brintel.propaganda", "ACH_18_PROPAGANDA"},
        {"com.brintel.veil", "ACH_19_VEIL"},
        {"com.brintel.nohands", "ACH_20_NO_HANDS"},
        {"com.brintel.spinner", "ACH_21_SPINNER"},
        {"com.brintel.mazerunner", "ACH_22_MAZE_RUNNER"},
    };
    return table;
}

void AchievementManager::Awake() {
    // A second manager removes its own game object and returns before touching instance_, so the
    // first one stays registered.
    if (instance_) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

bool AchievementManager::Initialized() { return engine::GameService::IsAuthenticated(); }

void AchievementManager::Start() {
    _achievements.clear();
    // The lookups search this copy, not IdTable(), so it has to be filled before any sign-in can
    // lead to OnLoaded; with an empty copy every loaded achievement would count as unknown.
    _achievementsIds = IdTable();
    engine::GameServiceConfig config;
    config.debugLogging = true;
    config.activate = true;
    engine::GameService::Initialize(config);
    // A player who is already signed in needs no request, so the success path is entered directly.
    if (engine::GameService::IsAuthenticated()) {
        OnSignedIn(engine::SignInStatus::Success);
        return;
    }
    engine::Ref<AchievementManager> self = this;
    engine::GameService::Authenticate([self](engine::SignInStatus status) {
        if (AchievementManager* manager = self.get()) manager->OnSignedIn(status);
    });
}

// Any status but Success is logged as its number and ends the sequence here: nothing is loaded and
// OnAuthenticateCompletedEvent is not raised.
void AchievementManager::OnSignedIn(engine::SignInStatus status) {
    if (status != engine::SignInStatus::Success) {
        engine::Log::Info("unsuccessful");
        engine::Log::Info(std::to_string(static_cast<int>(status)));
        return;
    }
    loginSuccessful = true;
    engine::Log::Info("success");
    engine::Ref<AchievementManager> self = this;
    engine::GameService::LoadAchievements([self](const std::vector<engine::Achievement>& loaded) {
        if (AchievementManager* manager = self.get()) manager->OnLoaded(loaded);
    });
}

void AchievementManager::OnLoaded(const std::vector<engine::Achievement>& loaded) {
    engine::GameService::ShowAchievementsUI();
    for (const engine::Achievement& a : loaded) {
        std::string id = GameId(a.id);
        // An achievement missing from the table is logged but still stored, so each loaded entry
        // adds one item.
        if (id.empty()) engine::Log::Error("Achievement " + a.id + " not found!");
        _achievements.push_back({id, a.percent, a.completed});
        engine::Log::Error(a.id + " + " + id + " + " + AchievementNumberText(a.percent) + " + " +
                           (a.completed ? "True" : "False"));
    }
    const std::string count = std::to_string(loaded.size());
    engine::Log::Error("achievements: " + count);
    if (loaded.empty())
        engine::Log::Info("Error: no achievements found");
    else
        engine::Log::Info("Got " + count + " achievements");
    // Raised after the loop, so handlers find the list already filled.
    OnAuthenticateCompletedEvent.Raise();
}

// The reverse of ServiceId: "ACH_09_JIVE" gives "com.brintel.jive". A miss is not logged here;
// OnLoaded does that when it sees the empty result.
std::string AchievementManager::GameId(const std::string& serviceId) const {
    for (const auto& [gameId, service] : _achievementsIds)
        if (service == serviceId) return gameId;
    return {};
}

// Because an unknown id comes back unchanged, a report for it still goes out, under the game's own
// id.
std::string AchievementManager::ServiceId(const std::string& achievementId) const {
    for (const auto& [gameId, service] : _achievementsIds)
        if (gameId == achievementId) return service;
    engine::Log::Error("Achievement " + achievementId + " not found!");
    return achievementId;
}

// The pointer leads into _achievements, and a later push_back may move the items, so use it at
// once and don't store it.
const AchievementItem* AchievementManager::GetAchievementItemById(const std::string& id) const {
    for (const AchievementItem& item : _achievements)
        if (item.id == id) return &item;
    return nullptr;
}

double AchievementManager::GetAchievementProgress(const std::string& achievementId) const {
    if (const AchievementItem* item = GetAchievementItemById(achievementId)) return item->percentCompleted;
    engine::Log::Error("Achievement " + achievementId + " not found!");
    return 0;
}

void AchievementManager::SetAchievement(const std::string& achievementId, double progress) {
    if (!Initialized()) return;
    // Skips reports that bring no gain: with 50 known, 50 or 30 stops here while 60 goes on. An id
    // with no item yet passes.
    if (const AchievementItem* item = GetAchievementItemById(achievementId); item && item->percentCompleted >= progress)
        return;
    const std::string reported = ServiceId(achievementId);
    engine::Ref<AchievementManager> self = this;
    // The strings are captured by value because the parameters are references that may no longer
    // exist when the service answers.
    engine::GameService::ReportProgress(reported, progress, [self, achievementId, reported, progress](bool success) {
        if (!success) {
            engine::Log::Info("Failed to report achievement " + reported);
            return;
        }
        AchievementManager* manager = self.get();
        if (!manager) return;
        // Only a progress of exactly 100 marks the new item completed; 99.9 does not.
        manager->_achievements.push_back({achievementId, progress, progress == 100});
        engine::Log::Info("Successfully reported achievement " + reported);
        engine::GameService::ShowAchievementsUI();
    });
}

void AchievementManager::SetIncrementAchievement(const std::string& achievementId, int steps) {
    if (!Initialized()) return;
    const std::string reported = ServiceId(achievementId);
    // Nothing in the list changes on success, so the callback captures just the identifier for its
    // log lines and needs no Ref to the manager.
    engine::GameService::Increment(reported, steps, [reported](bool success) {
        if (!success) {
            engine::Log::Info("Failed to report achievement " + reported);
            return;
        }
        engine::Log::Info("Successfully reported achievement " + reported);
        engine::GameService::ShowAchievementsUI();
    });
}

}  // namespace tavlin
