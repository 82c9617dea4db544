#pragma once
// CountDown: the small timer of drones, their attack states and the attack-drone spawner. Each
// tick adds the frame time; every tick that ends at or past the length raises the alarm, so
// its users stop ticking it once it is complete.
#include <functional>
#include <initializer_list>

#include "engine/core/event.h"

namespace tavlin {

class CountDown {
public:
    using AlarmDelegate = std::function<void()>;

    CountDown() = default;
    CountDown(float maxTime, std::initializer_list<AlarmDelegate> callbacks) : maxTime_(maxTime) {
        for (const AlarmDelegate& c : callbacks)
            if (c) Alarm.Subscribe(c);
    }

    engine::Event<> Alarm;

    float currentCount() const { return currentCount_; }
    float maxTime() const { return maxTime_; }
    bool isCompleted() const { return currentCount_ >= maxTime_; }

    // Callers pass the frame's delta time.
    bool Tick(float time) {
        currentCount_ += time;
        if (currentCount_ < maxTime_) return false;
        Alarm.Raise();
        return true;
    }

private:
    float currentCount_ = 0;
    float maxTime_ = 0;
};

}  // namespace tavlin
