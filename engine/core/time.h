#pragma once
// Frame time. The engine sets these at the start of every frame (and the fixed step inside
// physics steps); the game only reads them, apart from the time scale.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    // The frame's own delta, also inside a physics step.
    static float frameDeltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static int frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    // Milliseconds since the process started, from a steady clock.
    static int64_t StopwatchMilliseconds();

private:
    friend class Engine;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline int frameCount_ = 0;
    static inline float timeScale_ = 1;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
