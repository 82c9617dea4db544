/*
 * Owns a coroutine frame and drives it one wait at a time. Step resumes the body, whose next
 * co_await stores a wait in the promise, and TakeWait then moves that wait out for the driver.
 */
#include "game/core/pausable_routine.h"

#include <exception>

#include "engine/core/log.h"

namespace tavlin {

PausableRoutine& PausableRoutine::operator=(PausableRoutine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

PausableRoutine::~PausableRoutine() {
    if (handle_) handle_.destroy();
}

bool PausableRoutine::Step() {
    if (done()) return false;
    // Cleared before resuming, so a body that ends without another co_await leaves monostate, not
    // the previous wait.
    handle_.promise().wait.emplace<std::monostate>();
    handle_.resume();
    return !handle_.done();
}

PausableWait PausableRoutine::TakeWait() {
    if (!handle_) return std::monostate{};
    PausableWait w = std::move(handle_.promise().wait);
    // A moved-from variant still holds its old alternative, so it is reset explicitly.
    handle_.promise().wait.emplace<std::monostate>();
    return w;
}

void PausableRoutine::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives the handlers the exception's type; nothing escapes to Step, which then
        // returns false because the body has reached its final suspend.
        throw;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    } catch (...) {
        engine::Log::Exception("unknown exception in a pausable routine");
    }
}

}  // namespace tavlin
