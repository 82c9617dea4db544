#pragma once
// Scene counters of the achievements earned with few enough mistakes: the dance, the clear run
// past drones and soldiers, the girl in the dark, the scooter ride and the fish duel. Each
// counter of a class is a scene singleton reached through instance(): a second one logs and
// removes itself. A counter within its allowance grants its achievement at 100 percent when
// submitted; submitting leaves the count as it is. The count is part of the checkpoint save.
#include <string>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"

namespace tavlin {

// The one-field checkpoint record of a counter: {"<count field>": count}.
struct AchievementCounterRecord {
    const char* key;
    int count = 0;
    template <class V> void SaveFields(V& v) { v(key, count); }
};

namespace achievement_counter {
// Reports `achievementName` at 100 when `count` is within `allowed` and a manager exists.
void Submit(int count, int allowed, const std::string& achievementName);
std::string Save(const char* key, int count);
// The saved count, false for an empty or unreadable text.
bool Read(const std::string& text, const char* key, const char* source, int& count);
// True when `self` may register: no counter of its class is registered. A duplicate logs
// `line` + its object's name and removes itself (the component only).
bool Register(bool registered, engine::Behaviour* self, const char* line);
template <class T>
bool Register(const engine::Ref<T>& instance, T* self, const char* line) {
    return Register(static_cast<bool>(instance), self, line);
}
}  // namespace achievement_counter

// A counter of mistakes against `maxMistakesNumber`: the dance, the scooter and the fish duel.
// Self gives its duplicate line and whether a restore keeps the larger count.
template <class Self>
class MistakesAchievementCounter : public engine::Behaviour, public ISaveState {
public:
    using SaveData = AchievementCounterRecord;
    static Self* instance() { return instance_.get(); }

    std::string achievementName;
    int maxMistakesNumber = 0;
    int cumulativeMistakes = 0;

    template <class V> void Fields(V& v) {
        v("achievementName", achievementName);
        v("maxMistakesNumber", maxMistakesNumber);
    }

    void UpdateMistakes(int mistakes) { cumulativeMistakes += mistakes; }
    void Submit() { achievement_counter::Submit(cumulativeMistakes, maxMistakesNumber, achievementName); }
    void Reset() { cumulativeMistakes = 0; }
    void Awake() override {
        if (achievement_counter::Register(instance_, static_cast<Self*>(this), Self::kDuplicateLine))
            instance_ = static_cast<Self*>(this);
    }

    std::string ProcessSave() override { return achievement_counter::Save("cumulativeMistakes", cumulativeMistakes); }
    void RestoreFromSave(const std::string& savedData) override {
        int saved = cumulativeMistakes;
        if (!achievement_counter::Read(savedData, "cumulativeMistakes", Self::kSaveSource, saved)) return;
        cumulativeMistakes = Self::kKeepsLarger && saved < cumulativeMistakes ? cumulativeMistakes : saved;
    }

protected:
    MistakesAchievementCounter(std::string id, int allowed) : achievementName(std::move(id)), maxMistakesNumber(allowed) {}

private:
    static inline engine::Ref<Self> instance_;
};

// Wrong notes of the dance; a restore keeps the larger count.
class DanceAchievementCounter : public MistakesAchievementCounter<DanceAchievementCounter> {
public:
    static constexpr const char* kDuplicateLine = "DanceAchievementCounter duplicates on ";
    static constexpr const char* kSaveSource = "save of DanceAchievementCounter";
    static constexpr bool kKeepsLarger = true;
    DanceAchievementCounter() : MistakesAchievementCounter("com.brintel.jive", 3) {}
};

// Small obstacles hit on the scooter.
class BikeAchievementCounter : public MistakesAchievementCounter<BikeAchievementCounter> {
public:
    static constexpr const char* kDuplicateLine = "BikeAchievementCounter duplicates on ";
    static constexpr const char* kSaveSource = "save of BikeAchievementCounter";
    static constexpr bool kKeepsLarger = false;
    BikeAchievementCounter() : MistakesAchievementCounter("com.brintel.nohands", 1) {}
};

// Hits the flying bathtub took; the bathtub adds to cumulativeMistakes directly.
class FishAchievmentCounter : public MistakesAchievementCounter<FishAchievmentCounter> {
public:
    static constexpr const char* kDuplicateLine = "FishAchievementCounter duplicates on ";
    static constexpr const char* kSaveSource = "save of FishAchievmentCounter";
    static constexpr bool kKeepsLarger = false;
    FishAchievmentCounter() : MistakesAchievementCounter("com.brintel.drownedfish", 4) {}
};

class ClearRunAchievementCounter : public engine::Behaviour, public ISaveState {
public:
    using SaveData = AchievementCounterRecord;
    static ClearRunAchievementCounter* instance() { return instance_.get(); }

    std::string achievementName;  // authored in the stage
    int maxTimeSpotted = 0;
    int cumulativeSpotted = 0;  // times a guard or drone spotted a child since the last Reset

    template <class V> void Fields(V& v) {
        v("achievementName", achievementName);
        v("maxTimeSpotted", maxTimeSpotted);
    }

    void Reset() { cumulativeSpotted = 0; }
    void UpdateMistakes(int count) { cumulativeSpotted += count; }
    void Submit() { achievement_counter::Submit(cumulativeSpotted, maxTimeSpotted, achievementName); }
    void Awake() override;

    std::string ProcessSave() override;
    // The larger of the saved and the present count stays.
    void RestoreFromSave(const std::string& savedData) override;

private:
    static inline engine::Ref<ClearRunAchievementCounter> instance_;
};

// Counts the girl's entries into the light state (or a state derived from it) by itself.
class LightGirlAchievementCounter : public engine::Behaviour, public ISaveState {
public:
    using SaveData = AchievementCounterRecord;
    static LightGirlAchievementCounter* instance() { return instance_.get(); }

    std::string achievementName = "com.brintel.afraidofthedark";
    int maxNo = 1;
    int numberOfTimesInState = 0;

    template <class V> void Fields(V& v) {
        v("achievementName", achievementName);
        v("maxNo", maxNo);
    }

    void SetAchievement();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    static inline engine::Ref<LightGirlAchievementCounter> instance_;
    bool subscribed_ = false;
    int token_ = 0;
};

}  // namespace tavlin
