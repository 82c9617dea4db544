#pragma once
// The frame loop. One Engine::Frame(dt) runs the phases in this order:
//  1 time  2 main-thread continuations  3 device input  4 first runs  5 physics steps
//  6 per-frame calls  7 routines (frame, seconds, predicates)  8 tweens  9 animation
//  10 music callbacks  11 late calls  12 visibility and debug GUI  13 end-of-frame routines
//  14 deferred destroys  15 scene activation
// Services hook into phases with AddHook; each registers itself when first used.
#include <functional>
#include <string>

namespace engine {

enum class Phase {
    Time = 1,
    Continuations = 2,
    Input = 3,
    FirstRuns = 4,
    PhysicsStep = 5,  // called once per physics step, after the physics-step calls
    Update = 6,       // after the per-frame calls
    Routines = 7,     // after the routines
    Tweens = 8,
    Animation = 9,
    MusicCallbacks = 10,
    LateUpdate = 11,  // after the late calls
    Visibility = 12,
    EndOfFrame = 13,
    Destroy = 14,
    SceneActivation = 15,
};

class Engine {
public:
    // Runs one frame with the given real delta in seconds (clamped to 1/3 s).
    static void Frame(float dt);
    static constexpr float kHeadlessFrame = 1.f / 30.f;

    // A service's step for a phase; a hook of the same name replaces the old one. Hooks of a
    // phase run in the order they were first added.
    static void AddHook(Phase phase, const std::string& name, std::function<void()> hook);
    static void RemoveHook(Phase phase, const std::string& name);
    // Called by Reset, for services to drop their state.
    static void AddResetHook(const std::string& name, std::function<void()> hook);

    // Work to run on the main thread in phase 2 of a later frame (from any thread).
    static void PostToMainThread(std::function<void()> fn);

    // Focus, pause and quit from the platform.
    static void SetFocus(bool focused);
    // Asks to quit: handlers may refuse. On quit, quit calls then destroyed calls.
    static bool RequestQuit();
    static bool quitting();

    // Destroys every object and clears time, routines and services (tests, program end).
    static void Reset();
    static int framesRun();
    // True while Frame() runs.
    static bool inFrame();
    // Index of the next frame to begin: the running one's successor inside a frame.
    static int nextFrameIndex() { return inFrame() ? framesRun() + 1 : framesRun(); }
};

}  // namespace engine
