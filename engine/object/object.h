#pragma once
// Base of everything that lives in a scene: game objects and their components. Each one has
// an instance id (counting up from 1 in creation order, never reused in a run) and a slot in
// the handle table, so that Ref<T> can tell when it has been destroyed.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects come from ObjectPool (object_pool.h); over-aligned ones from the general heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) { ::operator delete(p, align); }

    int GetInstanceID() const { return instanceId_; }
    // True between Destroy() and the moment the object really goes (end of the frame).
    bool IsDestroyPending() const { return destroyPending_; }
    // True once the destroy calls ran; the object is gone for every Ref.
    bool IsDestroyed() const { return destroyed_; }

    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }

protected:
    Object();

private:
    friend class World;
    friend class HandleTable;
    uint32_t handleIndex_ = 0;
    uint32_t handleGeneration_ = 0;
    int instanceId_ = 0;
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

// Slots plus generations. A slot's generation moves on when its object is destroyed.
class HandleTable {
public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (index >= count_) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static void Register(Object& object);
    // Every Ref to the object reads null from here on.
    static void Release(Object& object);
    static int NextInstanceId() { return nextInstanceId_++; }
    static void ResetInstanceIds() { nextInstanceId_ = 1; }

private:
    static inline Slot* slots_ = nullptr;
    static inline uint32_t count_ = 0;
    static inline int nextInstanceId_ = 1;
};

}  // namespace engine
