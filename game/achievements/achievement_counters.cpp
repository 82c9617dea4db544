/*
 * Keeps, saves and submits the counts behind achievements that allow only a few mistakes. The free
 * helpers carry the shared work: Awake goes through Register to claim the class's single instance,
 * ProcessSave and RestoreFromSave go through Save and Read, and submitting compares the count with
 * its allowance. The clear run counter is fed from outside, while the light girl counter
 * subscribes to the girl's state machine in Start and lets go in OnDestroy.
 */
#include "game/achievements/achievement_counters.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/achievements/achievement_manager.h"
#include "game/core/girl_states.h"

namespace tavlin {

// The limit is inclusive: with 1 allowed, counts 0 and 1 grant the achievement and 2 does not.
void achievement_counter::Submit(int count, int allowed, const std::string& achievementName) {
    if (count > allowed) return;
    if (AchievementManager* manager = AchievementManager::instance()) manager->SetAchievement(achievementName, 100);
}

bool achievement_counter::Register(bool registered, engine::Behaviour* self, const char* line) {
    if (!registered) return true;
    engine::Log::Error(std::string(line) + self->gameObject()->name());
    engine::Destroy(self);
    return false;
}

// A count of 2 under "numberOfTimesInState" gives {"numberOfTimesInState":2}; Read must be given
// the same key.
std::string achievement_counter::Save(const char* key, int count) {
    std::string out = "{";
    engine::AppendJsonString(out, key);
    out += ':';
    engine::AppendJsonInteger(out, count);
    out += '}';
    return out;
}

bool achievement_counter::Read(const std::string& text, const char* key, const char* source, int& count) {
    if (text.empty()) return false;
    auto j = engine::ParseJson(text, source);
    if (!j || !engine::ExpectObject(*j, source)) return false;
    // Reading into a local keeps the caller's count untouched when the key can't be read, so
    // callers may pass their live field.
    int read = count;
    if (!engine::ReadKey(*j, key, read, source)) return false;
    count = read;
    return true;
}

// --- Clear run ------------------------------------------------------------------------------

void ClearRunAchievementCounter::Awake() {
    if (achievement_counter::Register(instance_, this, "ClearRunAchievementCounter duplicates on ")) instance_ = this;
}

std::string ClearRunAchievementCounter::ProcessSave() { return achievement_counter::Save("cumulativeSpotted", cumulativeSpotted); }

void ClearRunAchievementCounter::RestoreFromSave(const std::string& savedData) {
    int saved = cumulativeSpotted;
    // Progress never drops on a restore: with 3 counted and 1 saved, 3 stays.
    if (achievement_counter::Read(savedData, "cumulativeSpotted", "save of ClearRunAchievementCounter", saved))
        cumulativeSpotted = std::max(cumulativeSpotted, saved);
}

// --- Light girl -------------------------------------------------------------------------------

void LightGirlAchievementCounter::Awake() {
    if (achievement_counter::Register(instance_, this, "Duplicate LightGirlAchievementCounter on ")) instance_ = this;
}

void LightGirlAchievementCounter::Start() {
    GirlStates::Machine* machine = GirlStates::machine();
    if (!machine) {
        engine::Log::Error("LightGirlAchievementCounter on " + gameObject()->name() + " finds no girl; it counts nothing");
        return;
    }
    // The callback holds a Ref and tests it on each call, so it does nothing once the counter is
    // gone.
    engine::Ref<LightGirlAchievementCounter> self = this;
    token_ = machine->OnStateChange.Subscribe([self](const StatePtr<CharacterControler>& state) {
        LightGirlAchievementCounter* counter = self.get();
        if (!counter || !GirlStates::InTheDark(state)) return;
        engine::Log::Info("incrementing");
        ++counter->numberOfTimesInState;
    });
    subscribed_ = true;
}

void LightGirlAchievementCounter::OnDestroy() {
    // Start may have found no girl, and a token of 0 can't tell that, hence the separate flag.
    if (!subscribed_) return;
    subscribed_ = false;
    // The machine is looked up afresh because it may already be gone at teardown.
    if (GirlStates::Machine* machine = GirlStates::machine()) machine->OnStateChange.Unsubscribe(token_);
}

void LightGirlAchievementCounter::SetAchievement() {
    engine::Log::Info(std::to_string(numberOfTimesInState) + " <= " + std::to_string(maxNo));
    achievement_counter::Submit(numberOfTimesInState, maxNo, achievementName);
}

std::string LightGirlAchievementCounter::ProcessSave() {
    return achievement_counter::Save("numberOfTimesInState", numberOfTimesInState);
}

void LightGirlAchievementCounter::RestoreFromSave(const std::string& savedData) {
    // Unlike the clear run, a readable save replaces the present count even when it is smaller.
    achievement_counter::Read(savedData, "numberOfTimesInState", "save of LightGirlAchievementCounter",
                              numberOfTimesInState);
}

}  // namespace tavlin
