#pragma once
// A single-producer, single-consumer ring of 16-bit samples: the game thread writes mixed
// blocks, the audio device's thread reads them. Lock-free; neither side allocates or waits.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SampleRing {
public:
    // Room for `capacity` samples (rounded up to a power of two). Not while either side runs.
    void Allocate(std::size_t capacity);
    // Producer: writes as much as fits, returns the samples written.
    std::size_t Write(const std::int16_t* samples, std::size_t count);
    // Consumer: reads up to count, returns the samples read.
    std::size_t Read(std::int16_t* samples, std::size_t count);
    std::size_t available() const;
    void Clear();

private:
    std::vector<std::int16_t> buffer_;
    std::size_t mask_ = 0;
    std::atomic<std::size_t> head_{0};  // next write, only the producer moves it
    std::atomic<std::size_t> tail_{0};  // next read, only the consumer moves it
};

}  // namespace engine
