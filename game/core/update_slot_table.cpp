#include "game/core/update_slot_table.h"

#include "engine/core/log.h"

namespace tavlin {

void UpdateSlotTable::Initialize(int capacity, bool autoresize) {
    (void)autoresize;  // the table keeps its first size whatever is asked
    if (initialized_) return;
    capacity_ = capacity < 0 ? 0 : capacity;
    initialized_ = true;
    working_.assign(capacity_, 0);
    objects_.assign(capacity_, nullptr);
    freeIds_.clear();
    freeIds_.reserve(capacity_);
    // Pushed from the top down so that slot 0 is handed out first.
    for (int id = capacity_ - 1; id >= 0; --id) freeIds_.push_back(id);
}

int UpdateSlotTable::Register(IManualUpdate* reg, bool active) {
    if (!reg) {
        engine::Log::Error("Update manager: refusing to register no client");
        return -1;
    }
    if (freeIds_.empty()) {
        reg->OnUpdateSlotRefused();
        engine::Log::Error(kOverflowText);
        return -1;
    }
    int id = freeIds_.back();
    freeIds_.pop_back();
    objects_[id] = reg;
    working_[id] = active ? 1 : 0;
    if (id > max_) max_ = id;
    return id;
}

void UpdateSlotTable::Remove(int id) {
    // Only a slot that holds a client goes back on the stack: freeing an id twice would hand
    // one slot to two clients, and the first would silently stop being stepped.
    if (!InRange(id) || !objects_[id]) return;
    working_[id] = 0;
    objects_[id] = nullptr;
    freeIds_.push_back(id);
}

void UpdateSlotTable::SetActiveAndEnabled(int id, bool value) {
    if (!InRange(id)) return;
    working_[id] = value ? 1 : 0;
    if (id > max_) max_ = id;
}

}  // namespace tavlin
