#include "game/achievements/achievement_manager.h"

#include "engine/core/log.h"
#include "engine/service/game_service.h"

namespace tavlin {

void AchievementManager::Awake() {
    if (instance_) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

bool AchievementManager::Initialized() { return engine::GameService::initialized() && engine::GameService::IsAuthenticated(); }

void AchievementManager::SetAchievement(const std::string& achievementId, double progress) {
    if (!Initialized()) return;
    auto it = progress_.find(achievementId);
    if (it != progress_.end() && it->second >= progress) return;
    progress_[achievementId] = progress;
    engine::GameService::ReportProgress(achievementId, progress);
}

}  // namespace tavlin
