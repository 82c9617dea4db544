#pragma once
// The fixed slot table behind the update manager. Slots are handed out from 0 upwards; a freed
// slot goes back on top of the free stack, so the last freed is the first reused. `max` is the
// highest slot ever handed out or activated and is never lowered, so the step walks 0..max.
// Nothing here allocates after Initialize.
#include <cstdint>
#include <vector>

#include "game/core/manual_update.h"

namespace tavlin {

class UpdateSlotTable {
public:
    static constexpr const char* kOverflowText = "Attempt to push too many objects to update manager";

    // The first call sets up `capacity` slots; later calls do nothing. The table never grows.
    void Initialize(int capacity, bool autoresize);
    bool initialized() const { return initialized_; }
    int capacity() const { return capacity_; }
    int max() const { return max_; }
    int freeCount() const { return static_cast<int>(freeIds_.size()); }

    // Returns the slot number, or -1 with the overflow error logged when no slot is free.
    int Register(IManualUpdate* reg, bool active);
    // Frees a slot that holds a client; a negative, unknown or already free id does nothing.
    void Remove(int id);
    // Marks a slot stepped or not; a negative or out-of-range id does nothing.
    void SetActiveAndEnabled(int id, bool value);

    bool IsActive(int id) const { return InRange(id) && working_[id]; }
    IManualUpdate* ClientAt(int id) const { return InRange(id) ? objects_[id] : nullptr; }

    // Steps every active slot that holds a client, in slot order. `max` is read again after
    // each client, so a client registered meanwhile in a higher slot runs in this same pass.
    void Step(float time) {
        if (!initialized_) return;
        for (int i = 0; i <= max_; ++i)
            if (working_[i] && objects_[i]) objects_[i]->ExecuteStep(time);
    }

private:
    bool InRange(int id) const { return id >= 0 && id < capacity_; }

    int capacity_ = 0;
    bool initialized_ = false;
    std::vector<uint8_t> working_;
    std::vector<IManualUpdate*> objects_;
    std::vector<int> freeIds_;  // a stack: back() is the top
    int max_ = 0;
};

}  // namespace tavlin
