#pragma once
// AchievementManager: reports achievements to the platform's game service. Reports made while
// the player is not signed in are dropped, as are reports below what the service already holds.
#include <map>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class AchievementManager : public engine::Behaviour {
public:
    static AchievementManager* instance() { return instance_.get(); }
    // The game service reports the player signed in.
    static bool Initialized();

    // achievementId is "com.brintel." + a name; progress a percentage.
    void SetAchievement(const std::string& achievementId, double progress);
    // What this run has reported (or loaded) per identifier.
    const std::map<std::string, double>& progress() const { return progress_; }

    void Awake() override;

private:
    std::map<std::string, double> progress_;
    static inline engine::Ref<AchievementManager> instance_;
};

}  // namespace tavlin
