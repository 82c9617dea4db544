/*
 * Ties each object's life to a slot in one process-wide handle table. Construction takes a slot,
 * from the free list if possible, and Release empties it and raises its generation, so an old
 * index and generation pair stops resolving even after the slot is reused.
 */
#include "engine/object/object.h"

#include <vector>

#include "engine/object/object_pool.h"

namespace engine {
namespace {
struct Storage {
    std::vector<HandleTable::Slot> slots;
    std::vector<uint32_t> free;
};
Storage& Store() {
    static Storage s;
    return s;
}
}  // namespace

Object::Object() {
    instanceId_ = HandleTable::NextInstanceId();
    HandleTable::Register(*this);
}

Object::~Object() { HandleTable::Release(*this); }

void* Object::operator new(std::size_t size) { return ObjectPool::Allocate(size); }
void Object::operator delete(void* p, std::size_t size) { ObjectPool::Free(p, size); }

void HandleTable::Register(Object& object) {
    auto& s = Store();
    uint32_t index;
    if (!s.free.empty()) {
        index = s.free.back();
        s.free.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.push_back({});
        // Growing the vector may move the slots, so the pointer and count that Resolve reads are
        // renewed here.
        slots_ = s.slots.data();
        count_ = static_cast<uint32_t>(s.slots.size());
    }
    s.slots[index].object = &object;
    object.handleIndex_ = index;
    object.handleGeneration_ = s.slots[index].generation;
}

void HandleTable::Release(Object& object) {
    auto& s = Store();
    uint32_t index = object.handleIndex_;
    // A destructor that runs after an explicit Release stops here, so the slot isn't freed twice.
    if (index >= s.slots.size() || s.slots[index].object != &object) return;
    s.slots[index].object = nullptr;
    ++s.slots[index].generation;
    s.free.push_back(index);
    object.destroyed_ = true;
}

}  // namespace engine
