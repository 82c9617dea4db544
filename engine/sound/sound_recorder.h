#pragma once
// The default sound backend: plays nothing, keeps the calls in order for tests and for
// `tavlin --log-sound`, which streams each new call to an output as one line.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/sound/sound_backend.h"

namespace engine {

class SoundRecorder : public SoundBackend {
public:
    // The kept calls, oldest first. Kept in a ring: once the log is full the oldest call's
    // storage takes the newest, so a long run stops allocating.
    class Calls {
    public:
        class iterator {
        public:
            using value_type = SoundCall;
            using difference_type = std::ptrdiff_t;
            iterator(const Calls* calls, std::size_t index) : calls_(calls), index_(index) {}
            const SoundCall& operator*() const { return (*calls_)[index_]; }
            const SoundCall* operator->() const { return &(*calls_)[index_]; }
            iterator& operator++() {
                ++index_;
                return *this;
            }
            bool operator==(const iterator& other) const { return index_ == other.index_; }

        private:
            const Calls* calls_;
            std::size_t index_;
        };
        std::size_t size() const { return ring_.size(); }
        bool empty() const { return ring_.empty(); }
        const SoundCall& operator[](std::size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
        const SoundCall& front() const { return (*this)[0]; }
        const SoundCall& back() const { return (*this)[size() - 1]; }
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, size()}; }

    private:
        friend class SoundRecorder;
        std::vector<SoundCall> ring_;
        std::size_t head_ = 0;  // index of the oldest call
    };

    // A long run would otherwise grow the log without bound; the oldest calls go first.
    static constexpr std::size_t kDefaultCapacity = 100000;

    void OnCall(const SoundCall& call) override;
    void Reset() override;

    const Calls& calls() const { return calls_; }
    // The calls as lines (ToString), oldest first.
    std::vector<std::string> Lines() const;
    void Clear();
    std::size_t dropped() const { return dropped_; }
    void SetCapacity(std::size_t capacity);

    // Each call from now on is written to out as "[frame] line\n" (null stops it).
    void SetStream(std::ostream* out) { stream_ = out; }
    // The whole kept log, one "[frame] line" per call.
    void Print(std::ostream& out) const;

private:
    Calls calls_;
    std::size_t capacity_ = kDefaultCapacity;
    std::size_t dropped_ = 0;
    std::ostream* stream_ = nullptr;
};

}  // namespace engine
