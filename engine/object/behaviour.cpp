/*
 * Builds a delayed call from a routine that waits once and then runs the function.
 */
#include "engine/object/behaviour.h"

namespace engine {
namespace {
// Parameters are taken by value so that they live in the coroutine across the wait.
Routine Delayed(float seconds, std::function<void()> fn) {
    co_await WaitForSeconds{seconds};
    fn();
}
}  // namespace

RoutineHandle Behaviour::Invoke(float seconds, std::function<void()> fn) {
    return StartRoutine(Delayed(seconds, std::move(fn)));
}

}  // namespace engine
