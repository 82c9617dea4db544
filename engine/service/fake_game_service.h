#pragma once
// The default game service: no platform, a player who is signed out unless scripted otherwise,
// achievements kept in <persistent>/game_service.json (written atomically on every change),
// every report recorded in order, and a switch that makes every call fail.
//
//   {"signedIn": false,
//    "achievements": [{"id": "com.brintel.jive", "percent": 40.0, "completed": false, "steps": 0}]}
#include <string>
#include <vector>

#include "engine/service/game_service_backend.h"

namespace engine {

class FakeGameService : public GameServiceBackend {
public:
    struct Report {
        enum class Kind { Progress, Increment } kind;
        std::string id;
        double value;   // percent, or steps
        bool success;
    };

    // Scripting.
    void SetSignedIn(bool signedIn);           // the account state, kept in the file
    void SetPromptAnswer(SignInStatus answer) { promptAnswer_ = answer; }  // default Canceled
    void SetFailing(bool failing) { failing_ = failing; }
    // An incremental achievement needs this many steps; others count a step as a percent.
    void DefineAchievement(const std::string& id, int totalSteps = 100);

    int promptsShown() const { return promptsShown_; }
    int achievementsScreensShown() const { return screensShown_; }
    const std::vector<Report>& reports() const { return reports_; }
    const std::vector<Achievement>& achievements() const { return state_.achievements; }
    std::string statePath() const;

    bool Initialize(const GameServiceConfig& config) override;
    bool IsAuthenticated() const override { return state_.signedIn; }
    void Authenticate(bool interactive, std::function<void(SignInStatus)> done) override;
    void LoadAchievements(std::function<void(std::vector<Achievement>)> done) override;
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) override;
    void Increment(const std::string& id, int steps, std::function<void(bool)> done) override;
    bool ShowAchievementsUI() override;
    void Reset() override;

private:
    struct State {
        bool signedIn = false;
        std::vector<Achievement> achievements;
        std::vector<int> steps;       // per achievement
        std::vector<int> totalSteps;  // per achievement
        // The index of the achievement, added when new.
        size_t Entry(const std::string& id);
    };
    void Load();
    // Writes the state; only a written state becomes the service's.
    bool Commit(State next);

    bool loaded_ = false;
    bool unreadable_ = false;  // the file is there but could not be read
    bool failing_ = false;
    SignInStatus promptAnswer_ = SignInStatus::Canceled;
    int promptsShown_ = 0;
    int screensShown_ = 0;
    std::vector<Report> reports_;
    State state_;
};

}  // namespace engine
