/*
 * Drives the frame loop: keeps named hooks for each phase and calls them between the world, input
 * and routine steps in one fixed order. Frame sets the clock first, so the steps after it read
 * this frame's delta, except inside physics steps, where Time::deltaTime() switches to the fixed
 * one. The state lives in one function-local struct, and only the list of posted work is guarded
 * by a mutex, since other threads may add to it.
 */
#include "engine/engine.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/guid.h"
#include "engine/math/random.h"
#include "engine/core/call_guard.h"
#include "engine/object/world.h"
#include "engine/routine/routine.h"

namespace engine {
namespace {

struct Hook {
    std::string name;
    std::function<void()> fn;
};

struct EngineState {
    // Indexed by the Phase value itself, 1 to 15, so slot 0 stays empty.
    std::vector<Hook> hooks[16];
    std::vector<Hook> resetHooks;
    std::mutex postMutex;
    std::vector<std::function<void()>> posted, running;
    double fixedAccumulator = 0;
    int frames = 0;
    bool quitting = false;
    bool inFrame = false;
};

EngineState& S() {
    static EngineState s;
    return s;
}

// Hooks added to the same phase during the pass also run in it, since the size is read again on
// each turn.
void RunHooks(Phase p) {
    auto& list = S().hooks[static_cast<int>(p)];
    // A hook may add hooks (services register on first use): call a copy, index by index.
    for (size_t i = 0; i < list.size(); ++i) {
        // Growing the vector can destroy the stored function while it runs; the copy outlives
        // that.
        std::function<void()> fn = list[i].fn;
        GuardedCall(fn);
    }
}

}  // namespace

void Engine::AddHook(Phase phase, const std::string& name, std::function<void()> hook) {
    auto& list = S().hooks[static_cast<int>(phase)];
    for (auto& h : list)
        if (h.name == name) {
            // Replacing in place keeps the hook's position, and so its turn in the phase.
            h.fn = std::move(hook);
            return;
        }
    list.push_back({name, std::move(hook)});
}

void Engine::RemoveHook(Phase phase, const std::string& name) {
    auto& list = S().hooks[static_cast<int>(phase)];
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Hook& h) { return h.name == name; }), list.end());
}

void Engine::AddResetHook(const std::string& name, std::function<void()> hook) {
    for (auto& h : S().resetHooks)
        if (h.name == name) {
            h.fn = std::move(hook);
            return;
        }
    S().resetHooks.push_back({name, std::move(hook)});
}

void Engine::PostToMainThread(std::function<void()> fn) {
    std::lock_guard lock(S().postMutex);
    S().posted.push_back(std::move(fn));
}

void Engine::Frame(float dt) {
    auto& s = S();
    World& world = World::Get();
    s.inFrame = true;
    // 1. Time.
    dt = std::clamp(dt, 0.f, 1.f / 3.f);
    // The first frame after the start or a Reset has count 0, because s.frames rises only at the
    // end of a frame.
    if (s.frames > 0) ++Time::frameCount_;
    Time::unscaledDeltaTime_ = dt;
    Time::deltaTime_ = dt * Time::timeScale_;
    Time::unscaledTime_ += dt;
    Time::time_ += Time::deltaTime_;
    RoutineScheduler::BeginFrame();
    RunHooks(Phase::Time);
    // 2. Main-thread continuations and other threads' log messages.
    {
        std::lock_guard lock(s.postMutex);
        // Swapping under the lock lets the work run unlocked, so a callback may post again without
        // deadlock; that new work waits for the next frame.
        s.running.swap(s.posted);
    }
    for (auto& fn : s.running) GuardedCall(fn);
    s.running.clear();
    Log::DrainPending();
    RunHooks(Phase::Continuations);
    // 3. Input.
    Input::Update();
    RunHooks(Phase::Input);
    // 4. First runs.
    world.RunPendingStarts();
    RunHooks(Phase::FirstRuns);
    // 5. Physics steps from an accumulator of scaled time.
    s.fixedAccumulator += Time::deltaTime_;
    // With a 0.02 step, a 0.05 frame runs two steps and keeps 0.01, so the next such frame runs
    // three. The small tolerance stops rounding from putting off a step that is due.
    while (Time::fixedDeltaTime_ > 0 && s.fixedAccumulator >= Time::fixedDeltaTime_ - 1e-7) {
        s.fixedAccumulator -= Time::fixedDeltaTime_;
        Time::inFixedStep_ = true;
        world.CallFixedUpdate();
        RunHooks(Phase::PhysicsStep);
        RoutineScheduler::ResumeFixedStep();
        Time::inFixedStep_ = false;
    }
    // 6. Per-frame calls.
    world.CallUpdate();
    RunHooks(Phase::Update);
    // 7. Routines.
    RoutineScheduler::ResumeFrame();
    RunHooks(Phase::Routines);
    // 8-10.
    RunHooks(Phase::Tweens);
    RunHooks(Phase::Animation);
    RunHooks(Phase::MusicCallbacks);
    // 11. Late calls.
    world.CallLateUpdate();
    RunHooks(Phase::LateUpdate);
    // 12-13.
    RunHooks(Phase::Visibility);
    RoutineScheduler::ResumeEndOfFrame();
    RunHooks(Phase::EndOfFrame);
    // 14. Destroys.
    world.ProcessDestroys();
    RunHooks(Phase::Destroy);
    // 15. Scene activation.
    RunHooks(Phase::SceneActivation);
    ++s.frames;
    s.inFrame = false;
}

void Engine::SetFocus(bool focused) { World::Get().SendApplicationFocus(focused); }

bool Engine::RequestQuit() {
    Application::Quit();
    if (!Application::quitRequested()) return false;
    // Set before the quit calls, so code they reach already sees quitting() as true.
    S().quitting = true;
    World::Get().SendApplicationQuit();
    return true;
}

bool Engine::quitting() { return S().quitting; }

// The hook lists are left alone; only state is dropped. Reset hooks run before the clock is
// cleared, so they still see the old time.
void Engine::Reset() {
    auto& s = S();
    World::Get().Reset();
    Input::Reset();
    for (size_t i = 0; i < s.resetHooks.size(); ++i) GuardedCall(s.resetHooks[i].fn);
    {
        std::lock_guard lock(s.postMutex);
        s.posted.clear();
    }
    s.fixedAccumulator = 0;
    s.frames = 0;
    s.quitting = false;
    Time::deltaTime_ = 0;
    Time::unscaledDeltaTime_ = 0;
    Time::time_ = 0;
    Time::unscaledTime_ = 0;
    Time::frameCount_ = 0;
    Time::timeScale_ = 1;
    Time::fixedDeltaTime_ = 0.02f;
    Application::Reset();
    // Headless runs and tests give the same numbers whatever ran before.
    Random::Reset();
    Guid::SetSeed(Guid::kDefaultSeed);
}

int Engine::framesRun() { return S().frames; }
bool Engine::inFrame() { return S().inFrame; }

}  // namespace engine
