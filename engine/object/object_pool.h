#pragma once
// Storage for game objects and components: sizes in steps of 16 bytes up to 1 KB, cut from
// 64 KB blocks and kept on a free list per size once freed (the blocks stay for the next
// stage). A stage change frees tens of thousands of them at once; from the general heap each
// free merged with neighbours at scattered addresses, which was most of the teardown. Here a
// free is a push, and objects made one after another lie side by side. Main thread only, like
// the objects themselves. Sanitizer builds use the general heap, so that use after free shows.
#include <cstddef>

namespace engine::ObjectPool {

void* Allocate(std::size_t size);
void Free(void* p, std::size_t size);

// For std::allocate_shared of the small things a stage makes one per object (a renderer's own
// sprite), which go with the stage too.
template <class T>
struct Allocator {
    static_assert(alignof(T) <= 16, "the store gives 16-byte alignment");
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { Free(p, n * sizeof(T)); }
    template <class U> bool operator==(const Allocator<U>&) const { return true; }
};

}  // namespace engine::ObjectPool
