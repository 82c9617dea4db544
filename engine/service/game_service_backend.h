#pragma once
// What the game service talks to: a platform's achievements service. Backends answer through
// the given functions, from any thread; the GameService front hands every answer to the main
// thread (Phase::Continuations).
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class SignInStatus { Success = 0, Canceled = 1, Failed = 2, NotInitialized = 3 };

struct Achievement {
    std::string id;       // the service's identifier
    double percent = 0;   // 0..100
    bool completed = false;
};

struct GameServiceConfig {
    bool debugLogging = false;  // log every call and answer
    bool activate = true;       // become the active service
};

class GameServiceBackend {
public:
    virtual ~GameServiceBackend() = default;
    virtual bool Initialize(const GameServiceConfig& config) = 0;
    virtual bool IsAuthenticated() const = 0;
    // interactive: the player may be asked to sign in; otherwise a silent attempt.
    virtual void Authenticate(bool interactive, std::function<void(SignInStatus)> done) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<Achievement>)> done) = 0;
    virtual void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) = 0;
    virtual void Increment(const std::string& id, int steps, std::function<void(bool)> done) = 0;
    virtual bool ShowAchievementsUI() = 0;
    // Engine::Reset: forget the run (stored state stays where it is kept).
    virtual void Reset() {}
};

}  // namespace engine
