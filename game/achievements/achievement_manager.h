#pragma once
// AchievementManager: signs the player in to the platform's game service once, loads the
// player's achievement states, and reports progress by the game's own ids ("com.brintel." +
// a name), which it maps to the service's identifiers. Without a signed-in player every report
// is dropped. The one registered manager is reached through instance().
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/service/game_service_backend.h"

namespace tavlin {

// One known achievement state.
struct AchievementItem {
    std::string id;  // the game's id; empty for a loaded achievement the table does not know
    double percentCompleted = 0;
    bool completed = false;
};

class AchievementManager : public engine::Behaviour {
public:
    static AchievementManager* instance() { return instance_.get(); }
    // The game service reports the player signed in.
    static bool Initialized();
    // The game's ids and the service's identifiers, in the game's order.
    static const std::vector<std::pair<std::string, std::string>>& IdTable();

    // Raised once the loaded achievements have been taken in (also when there were none).
    engine::Event<> OnAuthenticateCompletedEvent;
    bool loginSuccessful = false;

    // Progress in percent; callers grant an achievement with 100.
    void SetAchievement(const std::string& achievementId, double progress);
    // An increment of an incremental achievement. Increments are sent as they come: the
    // list holds percentages, which a step count cannot be compared with.
    void SetIncrementAchievement(const std::string& achievementId, int steps);
    // The first known item's percentage; 0 (logged) when none is known.
    double GetAchievementProgress(const std::string& achievementId) const;
    // The first item with that id, or null.
    const AchievementItem* GetAchievementItemById(const std::string& id) const;
    const std::vector<AchievementItem>& achievements() const { return _achievements; }

    void Awake() override;
    void Start() override;

private:
    void OnSignedIn(engine::SignInStatus status);
    void OnLoaded(const std::vector<engine::Achievement>& loaded);
    // The service's identifier of a game id; the id itself (logged) when it is not in the table.
    std::string ServiceId(const std::string& achievementId) const;
    // The game id of a service identifier, or empty.
    std::string GameId(const std::string& serviceId) const;

    std::vector<AchievementItem> _achievements;  // appended only, in the order known
    std::vector<std::pair<std::string, std::string>> _achievementsIds;
    static inline engine::Ref<AchievementManager> instance_;
};

}  // namespace tavlin
