/*
 * Counts milliseconds on a steady clock from the first call, which sets the zero point.
 */
#include "engine/core/time.h"

#include <chrono>

namespace engine {

int64_t Time::StopwatchMilliseconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace engine
