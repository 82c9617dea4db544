/*
 * Gives the time of day from the set value or the system clock; a failed conversion gives
 * 00:00:00.
 */
#include "engine/core/local_clock.h"

#include <ctime>

namespace engine {

LocalTime LocalClock::Now() {
    if (fixed_) return *fixed_;
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (!localtime_r(&now, &parts)) return {};
    return {parts.tm_hour, parts.tm_min, parts.tm_sec};
}

}  // namespace engine
