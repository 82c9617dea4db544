/*
 * Serves small sizes from per-class free lists and bump-allocated blocks, and passes size zero and
 * anything above 1024 bytes to the general heap. Free picks the same route from the size alone, so
 * it must get the size that Allocate got.
 */
#include "engine/object/object_pool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_OFF 1
#endif
#endif

namespace engine::ObjectPool {
#ifndef ENGINE_POOL_OFF
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kBlock = 64 * 1024;

struct FreeChunk {
    FreeChunk* next;
};

struct SizeClass {
    FreeChunk* free = nullptr;
    char* next = nullptr;  // the unused rest of the newest block
    char* end = nullptr;
};

SizeClass& ClassOf(std::size_t size) {
    static SizeClass classes[kLargest / kStep + 1];
    // Rounds up to the class: 40 bytes gives (40 + 15) / 16 = 3, the class of 48-byte chunks.
    return classes[(size + kStep - 1) / kStep];
}

}  // namespace
#endif

void* Allocate(std::size_t size) {
#ifndef ENGINE_POOL_OFF
    if (size > 0 && size <= kLargest) {
        SizeClass& c = ClassOf(size);
        if (FreeChunk* chunk = c.free) {
            c.free = chunk->next;
            return chunk;
        }
        std::size_t rounded = (size + kStep - 1) / kStep * kStep;
        // Both pointers start null, so the first request also lands here; a block's leftover tail,
        // shorter than one chunk, is dropped.
        if (static_cast<std::size_t>(c.end - c.next) < rounded) {
            // The blocks are never given back: the next stage reuses them.
            c.next = static_cast<char*>(::operator new(kBlock));
            c.end = c.next + kBlock;
        }
        void* p = c.next;
        c.next += rounded;
        return p;
    }
#endif
    return ::operator new(size);
}

void Free(void* p, [[maybe_unused]] std::size_t size) {
    if (!p) return;
#ifndef ENGINE_POOL_OFF
    if (size > 0 && size <= kLargest) {
        SizeClass& c = ClassOf(size);
        // The link is stored in the freed memory itself, overwriting its first bytes.
        auto* chunk = static_cast<FreeChunk*>(p);
        chunk->next = c.free;
        c.free = chunk;
        return;
    }
#endif
    ::operator delete(p);
}

}  // namespace engine::ObjectPool
