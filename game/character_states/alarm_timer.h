#pragma once
// AlarmTimer: a small countdown, ticked by its user.
namespace tavlin {

class AlarmTimer {
public:
    explicit AlarmTimer(float delay) : delay(delay) {}

    float delay = 0;    // seconds
    float current = 0;  // seconds ticked so far

    // Adds dt; true once the delay is reached.
    bool Tick(float dt) {
        current += dt;
        return current >= delay;
    }
};

}  // namespace tavlin
