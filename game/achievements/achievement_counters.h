#pragma once
// Scene counters that report an achievement at the end of a run: the clear run (spotted at
// most maxTimeSpotted times) and the light girl (entered the light state at most maxNo times).
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class ClearRunAchievementCounter : public engine::Behaviour {
public:
    static ClearRunAchievementCounter* instance() { return instance_.get(); }

    std::string achievementName;
    int maxTimeSpotted = 0;
    int timesSpotted = 0;  // cumulative since the last Reset

    template <class V> void Fields(V& v) {
        v("achievementName", achievementName);
        v("maxTimeSpotted", maxTimeSpotted);
    }

    void Reset() { timesSpotted = 0; }
    // A guard saw a child it could chase.
    void UpdateMistakes(int count) { timesSpotted += count; }
    void Submit();
    void Awake() override;

private:
    static inline engine::Ref<ClearRunAchievementCounter> instance_;
};

class LightGirlAchievementCounter : public engine::Behaviour {
public:
    static LightGirlAchievementCounter* instance() { return instance_.get(); }

    std::string achievementName = "com.brintel.afraidofthedark";
    int maxNo = 1;
    int timesEntered = 0;  // times the girl entered the light state

    template <class V> void Fields(V& v) {
        v("achievementName", achievementName);
        v("maxNo", maxNo);
    }

    void SetAchievement();
    void Awake() override;

private:
    static inline engine::Ref<LightGirlAchievementCounter> instance_;
};

}  // namespace tavlin
