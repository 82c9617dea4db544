/*
 * Acts as an achievements service backed by a local JSON file, giving each answer before the call
 * returns. The file is loaded once, on the first call that needs it. Sign-in and progress changes
 * are made on a copy of the state and go through Commit, which writes the file first and adopts
 * the copy only if that worked, so a failed write changes nothing in memory. A file that cannot be
 * read blocks all saving, while one with bad content is moved aside and replaced by a fresh state.
 */
#include "engine/service/fake_game_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace engine {
namespace {

constexpr const char* kFileName = "game_service.json";
// Fits in a 32-bit int, so a count checked against it can be narrowed without loss.
constexpr int kMaxSteps = 1000000000;

// Fills the outputs as it goes, so after false they may be half set and must be dropped.
// "completed" and "steps" are optional and keep the caller's defaults.
bool ReadAchievement(const ordered_json& j, Achievement& a, int& steps) {
    if (!j.is_object()) return false;
    auto id = j.find("id");
    auto percent = j.find("percent");
    if (id == j.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return false;
    if (percent == j.end() || !percent->is_number()) return false;
    a.id = id->get<std::string>();
    a.percent = percent->get<double>();
    if (!std::isfinite(a.percent) || a.percent < 0 || a.percent > 100) return false;
    if (auto c = j.find("completed"); c != j.end()) {
        if (!c->is_boolean()) return false;
        a.completed = c->get<bool>();
    }
    if (auto s = j.find("steps"); s != j.end()) {
        // Compared as long long before narrowing: 5000000000 is refused here instead of turning
        // into some other int.
        if (!s->is_number_integer() || s->get<long long>() < 0 || s->get<long long>() > kMaxSteps) return false;
        steps = static_cast<int>(s->get<long long>());
    }
    return true;
}

}  // namespace

// Keeps the three vectors the same length, so one index serves them all. The default total of 100
// makes one step worth one percent.
size_t FakeGameService::State::Entry(const std::string& id) {
    for (size_t i = 0; i < achievements.size(); ++i)
        if (achievements[i].id == id) return i;
    achievements.push_back({id, 0, false});
    steps.push_back(0);
    totalSteps.push_back(100);
    return achievements.size() - 1;
}

std::string FakeGameService::statePath() const { return Files::Combine(Application::persistentDataPath(), kFileName); }

void FakeGameService::Load() {
    if (loaded_) return;
    // Set before reading, so a failed load is not tried again on each call.
    loaded_ = true;
    const std::string path = statePath();
    if (!Files::PathExists(path)) return;
    auto text = Files::ReadAllText(path);
    if (!text) {
        // Logged; these may be the player's achievements: never replace them from nothing.
        unreadable_ = true;
        Log::Error(path + ": the game service state cannot be read; it is kept as it is and not saved over");
        return;
    }
    std::optional<ordered_json> doc;
    if (text) doc = ParseJson(*text, path);
    bool ok = doc && doc->is_object();
    // Read into a separate state, so a bad entry late in the list leaves nothing half loaded.
    State loaded;
    if (ok) {
        if (auto s = doc->find("signedIn"); s != doc->end()) {
            ok = s->is_boolean();
            if (ok) loaded.signedIn = s->get<bool>();
        }
        if (auto list = doc->find("achievements"); ok && list != doc->end()) {
            ok = list->is_array();
            for (size_t i = 0; ok && i < list->size(); ++i) {
                Achievement a;
                int steps = 0;
                ok = ReadAchievement((*list)[i], a, steps);
                if (!ok) break;
                // When an id appears twice, Entry finds the same index and the later entry
                // replaces the earlier.
                size_t at = loaded.Entry(a.id);
                loaded.achievements[at] = std::move(a);
                loaded.steps[at] = steps;
            }
        }
    }
    if (!ok) {
        // Keep the damaged file for a look; the service starts from nothing.
        Log::Error(path + ": not a game service state; starting signed out with no achievements");
        // Without the move, the next successful Commit would write over the damaged file.
        Files::MoveAside(path, "bad");
        return;
    }
    state_ = std::move(loaded);
}

// Step totals are not written, so DefineAchievement has to be called again in each run.
bool FakeGameService::Commit(State next) {
    if (unreadable_) {
        Log::Error(statePath() + ": not saved: the file could not be read and is left as it is");
        return false;
    }
    ordered_json doc;
    doc["signedIn"] = next.signedIn;
    ordered_json list = ordered_json::array();
    for (size_t i = 0; i < next.achievements.size(); ++i)
        list.push_back({{"id", next.achievements[i].id},
                        {"percent", next.achievements[i].percent},
                        {"completed", next.achievements[i].completed},
                        {"steps", next.steps[i]}});
    doc["achievements"] = std::move(list);
    if (!Files::CreateDirectories(Application::persistentDataPath())) return false;
    if (!Files::WriteAllText(statePath(), DumpJson(doc))) return false;
    state_ = std::move(next);
    return true;
}

void FakeGameService::SetSignedIn(bool signedIn) {
    Load();
    State next = state_;
    next.signedIn = signedIn;
    Commit(std::move(next));
}

void FakeGameService::DefineAchievement(const std::string& id, int totalSteps) {
    // Load replaces the whole state, totals included, so it must come before the definition is
    // stored.
    Load();
    // The minimum of 1 keeps Increment from dividing by zero.
    state_.totalSteps[state_.Entry(id)] = std::max(1, totalSteps);
}

bool FakeGameService::Initialize(const GameServiceConfig&) {
    Load();
    return true;
}

// The order of the tests matters: a prompt is counted only when the service works, the player is
// signed out and asking is allowed.
void FakeGameService::Authenticate(bool interactive, std::function<void(SignInStatus)> done) {
    Load();
    if (failing_) return done(SignInStatus::Failed);
    if (state_.signedIn) return done(SignInStatus::Success);
    if (!interactive) return done(SignInStatus::Failed);
    ++promptsShown_;
    if (promptAnswer_ != SignInStatus::Success) return done(promptAnswer_);
    State next = state_;
    next.signedIn = true;
    // A scripted Success still ends as Failed when the signed-in state cannot be saved.
    done(Commit(std::move(next)) ? SignInStatus::Success : SignInStatus::Failed);
}

void FakeGameService::LoadAchievements(std::function<void(std::vector<Achievement>)> done) {
    Load();
    if (failing_ || !state_.signedIn) return done({});
    done(state_.achievements);
}

void FakeGameService::ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) {
    Load();
    bool ok = !failing_ && state_.signedIn && !id.empty() && std::isfinite(percent);
    if (ok) {
        State next = state_;
        Achievement& a = next.achievements[next.Entry(id)];
        // With 40 stored, a report of 25 leaves 40, and a report of 130 is clamped to 100 and
        // completes the achievement.
        a.percent = std::max(a.percent, std::clamp(percent, 0.0, 100.0));  // progress never goes back
        a.completed = a.completed || a.percent >= 100;
        ok = Commit(std::move(next));
    }
    // Failed calls are recorded too, with the percent as it was passed in, not the clamped one.
    reports_.push_back({Report::Kind::Progress, id, percent, ok});
    done(ok);
}

void FakeGameService::Increment(const std::string& id, int steps, std::function<void(bool)> done) {
    Load();
    bool ok = !failing_ && state_.signedIn && !id.empty() && steps > 0;
    if (ok) {
        State next = state_;
        size_t i = next.Entry(id);
        int& done_steps = next.steps[i];
        // Added as long long so the sum cannot overflow: 999999990 plus 20 stops at 1000000000.
        done_steps = static_cast<int>(std::min<long long>(kMaxSteps, static_cast<long long>(done_steps) + steps));
        Achievement& a = next.achievements[i];
        // With a total of 50, 20 steps give 40 percent and 60 steps stop at 100. A higher percent
        // set earlier by ReportProgress is kept.
        a.percent = std::max(a.percent, std::min(100.0, 100.0 * done_steps / next.totalSteps[i]));
        a.completed = a.completed || done_steps >= next.totalSteps[i];
        ok = Commit(std::move(next));
    }
    reports_.push_back({Report::Kind::Increment, id, static_cast<double>(steps), ok});
    done(ok);
}

bool FakeGameService::ShowAchievementsUI() {
    if (failing_ || !state_.signedIn) return false;
    ++screensShown_;
    return true;
}

// Scripted answers, definitions and recorded reports go back to defaults. The file stays, and
// since loaded_ is false again the next Load reads it.
void FakeGameService::Reset() { *this = FakeGameService(); }

}  // namespace engine
