/*
 * Passes samples between two threads through a power-of-two buffer and two counters. The counters
 * only grow and are masked when indexing, so equal counters mean empty and a difference of the
 * full size means full.
 */
#include "engine/audio/sample_ring.h"

#include <algorithm>

namespace engine {

void SampleRing::Allocate(std::size_t capacity) {
    // A capacity of 1000 gives 1024 slots and a mask of 1023.
    std::size_t size = 1;
    while (size < capacity) size <<= 1;
    buffer_.assign(size, 0);
    mask_ = size - 1;
    head_.store(0);
    tail_.store(0);
}

std::size_t SampleRing::Write(const std::int16_t* samples, std::size_t count) {
    if (buffer_.empty()) return 0;
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t tail = tail_.load(std::memory_order_acquire);
    const std::size_t room = buffer_.size() - (head - tail);
    const std::size_t n = std::min(count, room);
    for (std::size_t i = 0; i < n; ++i) buffer_[(head + i) & mask_] = samples[i];
    // Published after the samples are copied: a reader that acquires this head also sees the data.
    head_.store(head + n, std::memory_order_release);
    return n;
}

std::size_t SampleRing::Read(std::int16_t* samples, std::size_t count) {
    if (buffer_.empty()) return 0;
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t head = head_.load(std::memory_order_acquire);
    const std::size_t n = std::min(count, head - tail);
    for (std::size_t i = 0; i < n; ++i) samples[i] = buffer_[(tail + i) & mask_];
    // Released after the copy, so the producer cannot reuse slots still being read.
    tail_.store(tail + n, std::memory_order_release);
    return n;
}

std::size_t SampleRing::available() const {
    return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire);
}

// Moves tail_, so it belongs to the consumer's side.
void SampleRing::Clear() { tail_.store(head_.load(std::memory_order_acquire), std::memory_order_release); }

}  // namespace engine
