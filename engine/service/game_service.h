#pragma once
// The platform's game service: sign-in and achievements. Every answer comes on the main thread
// in Phase::Continuations of a later frame. The player is asked to sign in at most once a run:
// later attempts are silent, and attempts while one is running wait for its answer. Reports
// need a signed-in player; otherwise their answer is a failure. The default backend is
// FakeGameService (fake_game_service.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/service/game_service_backend.h"

namespace engine {

class FakeGameService;

class GameService {
public:
    static bool Initialize(const GameServiceConfig& config = {});
    static bool initialized();
    static bool IsAuthenticated();
    static void Authenticate(std::function<void(SignInStatus)> done);
    static void LoadAchievements(std::function<void(const std::vector<Achievement>&)> done);
    static void ReportProgress(const std::string& id, double percent, std::function<void(bool success)> done = {});
    static void Increment(const std::string& id, int steps, std::function<void(bool success)> done = {});
    static void ShowAchievementsUI();

    // Replaces the backend (before Initialize); null puts the fake back.
    static void SetBackend(std::unique_ptr<GameServiceBackend> backend);
    // The fake, when it is the backend.
    static FakeGameService* fake();
    static void Reset();
};

// The desktop store's statistics: the game only registers for the "stats stored" answer.
class StoreStats {
public:
    // Raised with the store's success flag after it stored the player's statistics.
    static Event<bool>& OnStatsStored();
    // The store's answer (the fake store never stores on its own; tests raise it).
    static void RaiseStatsStored(bool success);
};

}  // namespace engine
