#pragma once
// Routines: C++20 coroutines hosted by a behaviour.
//
//   engine::Routine Blink(Lamp* self) {
//       while (true) {
//           self->Toggle();
//           co_await engine::WaitForSeconds{0.5f};
//       }
//   }
//   handle = StartRoutine(Blink(this));
//
// Starting runs the first step at once, inside the call, up to the first wait. A wait never
// resumes in the pass that issued it. A routine dies (locals destroyed) when its host's object
// is deactivated or destroyed, or when stopped; disabling the host keeps it running.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;

namespace routine_detail {
struct Record;
Record* Current();
}  // namespace routine_detail

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> parent;  // the routine awaiting this one, if nested
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // co_await a nested routine: it starts at once, belongs to the outer one and resumes it
    // when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    Handle handle_;
};

// A handle to a started routine. It reads "set" until the game clears it; running() tells
// whether the routine still lives.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    bool set() const { return index_ != kNone; }
    explicit operator bool() const { return set(); }
    void Clear() { index_ = kNone; }
    bool operator==(const RoutineHandle&) const = default;

    // co_await another routine's handle: waits until it ends, owning nothing.
    struct Awaiter;
    Awaiter operator co_await() const noexcept;

private:
    friend class RoutineScheduler;
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    uint32_t index_ = kNone;
    uint32_t generation_ = 0;
};

struct RoutineHandle::Awaiter {
    RoutineHandle target;
    bool await_ready() const noexcept { return !target.running(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const noexcept { return {*this}; }

// The waits. Each is a value that can be kept and awaited again.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
// Scaled seconds.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
// Polled once per frame, in the routines phase.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Where routines wait; the engine drives it from its frame phases.
class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour* host, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(Behaviour* host);
    // The same, but a routine of the host that is running now (the caller) goes on.
    static void StopAllOthers(Behaviour* host);
    static bool Running(const RoutineHandle& handle);
    static int liveCount();

    // Frame phases. BeginFrame runs with the frame's time step, before any call.
    static void BeginFrame();
    static void ResumeFixedStep();
    static void ResumeFrame();       // next frame, seconds, predicates, handle waits
    static void ResumeEndOfFrame();
    static void Reset();
};

}  // namespace engine
