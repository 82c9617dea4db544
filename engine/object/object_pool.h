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

}  // namespace engine::ObjectPool
