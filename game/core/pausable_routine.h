#pragma once
// PausableRoutine: a routine whose steps someone else drives. Its body is written like any
// engine routine, with the engine's waits,
//
//   tavlin::PausableRoutine MoveTarget(Pelvorn* camera) {
//       co_await engine::WaitForSeconds{0.5f};
//       ...
//   }
//
// but a co_await only records what the body asked to wait for and hands control back. The
// driver (Util::WrapInPause) decides when the wait starts and when the body takes its next
// step, so that it can hold the body while the game is paused.
#include <coroutine>
#include <variant>

#include "engine/routine/routine.h"

namespace tavlin {

class PausableRoutine;

// What a step asked to wait for; monostate when the body has ended.
using PausableWait =
    std::variant<std::monostate, engine::WaitForNextFrame, engine::WaitForEndOfFrame, engine::WaitForFixedUpdate,
                 engine::WaitForSeconds, engine::WaitForSecondsRealtime, engine::WaitUntil, engine::WaitWhile,
                 engine::RoutineHandle, engine::Routine, PausableRoutine>;

class PausableRoutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    PausableRoutine() = default;
    explicit PausableRoutine(Handle h) : handle_(h) {}
    PausableRoutine(PausableRoutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    PausableRoutine& operator=(PausableRoutine&& o) noexcept;
    PausableRoutine(const PausableRoutine&) = delete;
    ~PausableRoutine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs the body up to its next wait. False once the body has ended.
    bool Step();
    // The wait the last step asked for, taken out of the body.
    PausableWait TakeWait();

private:
    Handle handle_;
};

struct PausableRoutine::promise_type {
    PausableWait wait;

    PausableRoutine get_return_object() { return PausableRoutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Logged; the body ends there.
    void unhandled_exception();

    // Every co_await of the body lands here: note the wait and hand control back.
    template <class W>
    std::suspend_always await_transform(W&& w) {
        wait.template emplace<std::decay_t<W>>(std::forward<W>(w));
        return {};
    }
};

}  // namespace tavlin
