#pragma once
// Tweens: values eased over time, acting on their targets through accessors (a getter and a
// setter), so the runner knows nothing of objects. A TweenSpec describes one tween and can be
// kept and started again (prepare once, replay); TweenRunner runs them.
//
// Rules: killing calls no completion; a tween whose `alive` test fails drops silently;
// completions may start or kill tweens (a tween started during a step waits for the next);
// scaled time by default, unscaled on request. Running tweens allocate nothing per step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

using TweenId = uint64_t;  // 0 is no tween

enum class TweenLoop : uint8_t { None, Loop, PingPong };  // looping tweens run until killed

enum TweenAxes : uint8_t { kTweenX = 1, kTweenY = 2, kTweenZ = 4, kTweenAllAxes = 7 };

struct Vector3Access {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
};
struct ColorAccess {
    std::function<Color()> get;
    std::function<void(Color)> set;
};
struct FloatAccess {
    std::function<float()> get;
    std::function<void(float)> set;
};

struct TweenOptions {
    std::string name;                 // for KillByName ("Switch", "platformTween" ...)
    float duration = 1;               // seconds
    float speed = 0;                  // > 0: duration = distance / speed (units or degrees per second)
    float delay = 0;                  // seconds before the tween starts (and reads its start value)
    EaseType ease = EaseType::easeOutExpo;
    bool unscaledTime = false;        // real time instead of scaled time
    TweenLoop loop = TweenLoop::None;
    std::function<void()> onComplete;
    std::function<bool()> alive;      // false drops the tween without completion (target gone)
    const void* owner = nullptr;      // a key for KillOwner (the target object)
};

class TweenSpec {
public:
    enum class Kind : uint8_t { Vector, Euler, Shake, Color, Float, Value, Timer, Sequence };

    // Position (local or world: the accessor decides) or scale, to a point or by an offset;
    // `axes` picks the driven axes (kTweenX for x only, kTweenY | kTweenZ for x excluded).
    static TweenSpec MoveTo(Vector3Access target, Vector3 to, TweenOptions options, uint8_t axes = kTweenAllAxes);
    static TweenSpec MoveBy(Vector3Access target, Vector3 offset, TweenOptions options, uint8_t axes = kTweenAllAxes);
    static TweenSpec ScaleTo(Vector3Access target, Vector3 to, TweenOptions options);
    // Rotations on Euler angles in degrees: to an orientation the short way per axis, by
    // degrees, or by full turns (1 = 360 degrees).
    static TweenSpec RotateTo(Vector3Access euler, Vector3 to, TweenOptions options);
    static TweenSpec RotateBy(Vector3Access euler, Vector3 degrees, TweenOptions options);
    static TweenSpec RotateByTurns(Vector3Access euler, Vector3 turns, TweenOptions options);
    // Random turns up to `amount` degrees per axis, dying away, ending on the start rotation.
    static TweenSpec ShakeRotation(Vector3Access euler, Vector3 amount, TweenOptions options);
    static TweenSpec ColorTo(ColorAccess target, Color to, TweenOptions options);
    static TweenSpec AlphaTo(FloatAccess alpha, float to, TweenOptions options);
    // A plain value from -> to, handed to onUpdate every step.
    static TweenSpec Value(float from, float to, std::function<void(float)> onUpdate, TweenOptions options);
    // Nothing but time, then options.onComplete: a timer, or an interval in a sequence.
    static TweenSpec Timer(TweenOptions options);
    static TweenSpec Call(std::function<void()> fn);
    // The steps one after another; the sequence's own completion after the last.
    static TweenSpec Sequence(std::vector<TweenSpec> steps, TweenOptions options);

    Kind kind() const { return kind_; }
    const TweenOptions& options() const { return options_; }
    TweenOptions& options() { return options_; }

private:
    friend class TweenRunner;
    Kind kind_ = Kind::Timer;
    TweenOptions options_;
    Vector3Access vector_;
    ColorAccess color_;
    FloatAccess float_;
    std::function<void(float)> onUpdate_;
    float values_[4] = {};    // target, offset or amount
    float from_ = 0;          // Value's start
    uint8_t axes_ = kTweenAllAxes;
    bool relative_ = false;   // values_ add to the start
    bool shortWay_ = false;   // RotateTo
    std::vector<TweenSpec> steps_;
};

class TweenRunner {
public:
    TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    TweenId Start(const TweenSpec& spec);
    TweenId MoveTo(Vector3Access t, Vector3 to, TweenOptions o, uint8_t axes = kTweenAllAxes) {
        return Start(TweenSpec::MoveTo(std::move(t), to, std::move(o), axes));
    }
    TweenId MoveBy(Vector3Access t, Vector3 by, TweenOptions o, uint8_t axes = kTweenAllAxes) {
        return Start(TweenSpec::MoveBy(std::move(t), by, std::move(o), axes));
    }
    TweenId ValueTo(float from, float to, std::function<void(float)> onUpdate, TweenOptions o) {
        return Start(TweenSpec::Value(from, to, std::move(onUpdate), std::move(o)));
    }
    // A killable one-shot timer.
    TweenId Timer(float seconds, std::function<void()> onDone, bool unscaledTime = false, std::string name = {});

    // Kills call no completion. Each returns how many tweens it killed.
    bool Kill(TweenId id);
    int KillByName(std::string_view name);
    int KillOwner(const void* owner);
    int KillAll();
    bool IsRunning(TweenId id) const;
    bool IsRunning(std::string_view name) const;
    int runningCount() const { return running_; }

    // One frame: scaled and real seconds (phase 8).
    void Advance(float scaledDt, float unscaledDt);

private:
    struct Slot {
        // What every step reads comes first, copied out of the spec.
        bool live = false;
        bool started = false;
        bool child = false;       // stepped by its sequence, not by Advance
        bool backward = false;    // ping-pong half going back
        bool unscaled = false;
        bool hasAlive = false;
        TweenSpec::Kind kind = TweenSpec::Kind::Timer;
        TweenLoop loop = TweenLoop::None;
        float delayLeft = 0;
        float elapsed = 0;
        float duration = 0;
        UnitEase ease = nullptr;
        float from[4] = {};
        float to[4] = {};
        TweenId id = 0;
        uint32_t generation = 1;
        TweenSpec spec;
        std::vector<TweenId> children;  // a sequence's steps
        size_t step = 0;
    };
    // Slots live in chunks that never move, so callbacks may start tweens mid-step.
    static constexpr uint32_t kChunkBits = 6;
    static constexpr uint32_t kChunk = 1u << kChunkBits;
    Slot& At(uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunk - 1)]; }
    const Slot& At(uint32_t index) const { return chunks_[index >> kChunkBits][index & (kChunk - 1)]; }

    Slot* Find(TweenId id);
    const Slot* Find(TweenId id) const;
    Slot& NewSlot(const TweenSpec& spec, bool child);
    void Begin(Slot& s);
    void Apply(Slot& s, float t);
    // Plays dt on s: the time left over once it finishes (completed or dropped), or -1 while it runs.
    float Step(Slot& s, float dt);
    float StepSequence(Slot& s, float dt);
    void Finish(Slot& s, bool complete);
    void KillSlot(Slot& s);
    void Collect();
    float Random();

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> pendingFree_;
    std::vector<uint32_t> active_;     // top-level tweens, in start order
    int running_ = 0;
    bool stepping_ = false;
    uint32_t random_ = 0x9E3779B9u;
};

}  // namespace engine
