#pragma once
// The default sound backend: plays nothing, keeps the calls in order for tests and for
// `tavlin --log-sound`, which streams each new call to an output as one line.
#include <cstddef>
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/sound/sound_backend.h"

namespace engine {

class SoundRecorder : public SoundBackend {
public:
    // A long run would otherwise grow the log without bound; the oldest calls go first.
    static constexpr std::size_t kDefaultCapacity = 100000;

    void OnCall(const SoundCall& call) override;
    void Reset() override;

    const std::deque<SoundCall>& calls() const { return calls_; }
    // The calls as lines (ToString), oldest first.
    std::vector<std::string> Lines() const;
    void Clear() { calls_.clear(); }
    std::size_t dropped() const { return dropped_; }
    void SetCapacity(std::size_t capacity);

    // Each call from now on is written to out as "[frame] line\n" (null stops it).
    void SetStream(std::ostream* out) { stream_ = out; }
    // The whole kept log, one "[frame] line" per call.
    void Print(std::ostream& out) const;

private:
    std::deque<SoundCall> calls_;
    std::size_t capacity_ = kDefaultCapacity;
    std::size_t dropped_ = 0;
    std::ostream* stream_ = nullptr;
};

}  // namespace engine
