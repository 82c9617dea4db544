#include "game/achievements/achievement_counters.h"

#include "engine/core/log.h"
#include "game/achievements/achievement_manager.h"

namespace tavlin {

void ClearRunAchievementCounter::Awake() {
    if (instance_) {
        engine::Log::Error("A second clear-run counter on " + gameObject()->name());
        engine::Destroy(this);
        return;
    }
    instance_ = this;
}

void ClearRunAchievementCounter::Submit() {
    AchievementManager* manager = AchievementManager::instance();
    if (timesSpotted <= maxTimeSpotted && manager) manager->SetAchievement(achievementName, 100);
}

void LightGirlAchievementCounter::Awake() {
    if (!instance_) instance_ = this;
}

void LightGirlAchievementCounter::SetAchievement() {
    engine::Log::Info(std::to_string(timesEntered) + " <= " + std::to_string(maxNo));
    AchievementManager* manager = AchievementManager::instance();
    if (timesEntered <= maxNo && manager) manager->SetAchievement(achievementName, 100);
}

}  // namespace tavlin
