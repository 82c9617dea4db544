#pragma once
// The device's local time of day. Tests set a fixed time, and clear it to read the device's
// clock again.
#include <optional>

namespace engine {

struct LocalTime {
    int hours = 0;    // 0..23
    int minutes = 0;  // 0..59
    int seconds = 0;  // 0..59 (60 in a leap second)
};

class LocalClock {
public:
    // The set time while one is set, else the device's.
    static LocalTime Now();
    static void Set(std::optional<LocalTime> fixed) { fixed_ = fixed; }

private:
    static inline std::optional<LocalTime> fixed_;
};

}  // namespace engine
