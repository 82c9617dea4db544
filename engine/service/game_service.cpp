/*
 * Stands between the game and a replaceable backend, checking state before each call and posting
 * each answer to the main thread. Requests made before Initialize or without a signed-in player
 * are answered with a failure and do not reach the backend. Sign-in is shared: the first caller
 * starts an attempt, and others who ask meanwhile are queued and get the same answer. All calls
 * use one static ServiceState, which the engine's reset hook clears.
 */
#include "engine/service/game_service.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/service/fake_game_service.h"

namespace engine {
namespace {

// The fake is there from the start, so backend is non-null even before SetBackend or Initialize.
struct ServiceState {
    std::unique_ptr<GameServiceBackend> backend = std::make_unique<FakeGameService>();
    bool initialized = false;
    bool debug = false;
    bool prompted = false;     // the one interactive sign-in of the run was used
    bool signingIn = false;
    std::vector<std::function<void(SignInStatus)>> waiting;  // callers of the running sign-in
    bool hooked = false;
};

ServiceState& S() {
    static ServiceState s;
    return s;
}

// The flag is set before the hook is added and Reset does not clear it, so the hook is added once.
void EnsureHooked() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    Engine::AddResetHook("game_service", [] {
        GameService::Reset();
        StoreStats::OnStatsStored().Clear();
    });
}

void Debug(const std::string& text) {
    if (S().debug) Log::Info("GameService: " + text);
}

// Answers always reach the game in a later frame's continuation phase.
template <class F>
void Later(F f) {
    // A backend may answer inside the call itself, as the fake does. Posting the answer keeps the
    // game's callback from running before its own request has returned.
    Engine::PostToMainThread(std::move(f));
}

// Logs which call came too early; the caller still has to send the failure answer.
bool Ready(const char* what) {
    if (S().initialized) return true;
    Log::Warning(std::string("GameService: ") + what + " before Initialize");
    return false;
}

}  // namespace

bool GameService::Initialize(const GameServiceConfig& config) {
    EnsureHooked();
    auto& s = S();
    s.debug = config.debugLogging;
    s.initialized = s.backend->Initialize(config);
    Debug(s.initialized ? "initialized" : "failed to initialize");
    return s.initialized;
}

bool GameService::initialized() { return S().initialized; }

bool GameService::IsAuthenticated() { return S().initialized && S().backend->IsAuthenticated(); }

void GameService::Authenticate(std::function<void(SignInStatus)> done) {
    EnsureHooked();
    auto& s = S();
    if (!Ready("Authenticate")) {
        Later([done] { if (done) done(SignInStatus::NotInitialized); });
        return;
    }
    if (s.backend->IsAuthenticated()) {
        Later([done] { if (done) done(SignInStatus::Success); });
        return;
    }
    // An empty callback is queued as well and is tested just before it would be called.
    s.waiting.push_back(std::move(done));
    if (s.signingIn) return;  // joins the attempt already running
    s.signingIn = true;
    // The prompt is used up by the attempt, whatever its answer: after a cancel, the next attempt
    // is silent until Reset.
    bool interactive = !s.prompted;
    s.prompted = true;
    Debug(interactive ? "signing in (may ask the player)" : "signing in silently");
    s.backend->Authenticate(interactive, [](SignInStatus status) {
        Later([status] {
            auto& st = S();
            // Cleared before the callbacks run, so one that calls Authenticate again starts a new
            // attempt.
            st.signingIn = false;
            Debug("sign-in answered " + std::to_string(static_cast<int>(status)));
            // Taken out of the state first, because a callback may add to st.waiting while this
            // list is being walked.
            auto waiting = std::move(st.waiting);
            st.waiting.clear();
            for (auto& fn : waiting)
                if (fn) fn(status);
        });
    });
}

void GameService::LoadAchievements(std::function<void(const std::vector<Achievement>&)> done) {
    EnsureHooked();
    auto& s = S();
    // Ready comes first, so the backend is not asked anything before Initialize. An empty list is
    // therefore also the answer for a signed-out player.
    if (!Ready("LoadAchievements") || !s.backend->IsAuthenticated()) {
        Later([done] { if (done) done({}); });
        return;
    }
    Debug("loading achievements");
    s.backend->LoadAchievements([done](std::vector<Achievement> list) {
        Later([done, list = std::move(list)] {
            Debug("loaded " + std::to_string(list.size()) + " achievements");
            if (done) done(list);
        });
    });
}

void GameService::ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) {
    EnsureHooked();
    auto& s = S();
    // Both failures give the same false; only the missing Initialize is logged.
    if (!Ready("ReportProgress") || !s.backend->IsAuthenticated()) {
        Later([done] { if (done) done(false); });
        return;
    }
    Debug("reporting " + id + " at " + std::to_string(percent) + "%");
    s.backend->ReportProgress(id, percent, [done](bool ok) { Later([done, ok] { if (done) done(ok); }); });
}

void GameService::Increment(const std::string& id, int steps, std::function<void(bool)> done) {
    EnsureHooked();
    auto& s = S();
    if (!Ready("Increment") || !s.backend->IsAuthenticated()) {
        Later([done] { if (done) done(false); });
        return;
    }
    Debug("incrementing " + id + " by " + std::to_string(steps));
    s.backend->Increment(id, steps, [done](bool ok) { Later([done, ok] { if (done) done(ok); }); });
}

// Has no callback: a refusal shows up only in the debug log.
void GameService::ShowAchievementsUI() {
    auto& s = S();
    if (!Ready("ShowAchievementsUI")) return;
    if (!s.backend->ShowAchievementsUI()) Debug("achievements screen not shown");
}

void GameService::SetBackend(std::unique_ptr<GameServiceBackend> backend) {
    EnsureHooked();
    auto& s = S();
    s.backend = backend ? std::move(backend) : std::make_unique<FakeGameService>();
    // The new backend has not been initialized, so calls are refused until Initialize runs again.
    s.initialized = false;
}

// Null when another backend is installed, so callers must check it.
FakeGameService* GameService::fake() { return dynamic_cast<FakeGameService*>(S().backend.get()); }

// Keeps the installed backend and resets it in place. Waiting callers are dropped without an
// answer, and the next sign-in may prompt again.
void GameService::Reset() {
    auto& s = S();
    s.backend->Reset();
    s.initialized = false;
    s.debug = false;
    s.prompted = false;
    s.signingIn = false;
    s.waiting.clear();
}

Event<bool>& StoreStats::OnStatsStored() {
    // Registers the reset hook even if only this event is used, so that old subscribers are
    // cleared. The hook calls back into here, which is harmless because the flag is already set.
    EnsureHooked();
    static Event<bool> event;
    return event;
}

void StoreStats::RaiseStatsStored(bool success) { OnStatsStored().Raise(success); }

}  // namespace engine
