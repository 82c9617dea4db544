#pragma once
// Asks for memory a loop will read a few steps later. Walks over a whole stage meet each
// object's memory once, cold; asking ahead lets several of those waits overlap.
#include <cstddef>

namespace engine {

inline void Prefetch(const void* p, std::size_t bytes = 1) {
#if defined(__GNUC__) || defined(__clang__)
    const char* c = static_cast<const char*>(p);
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace engine
