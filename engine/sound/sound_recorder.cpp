/*
 * Keeps sound calls in a vector that grows to the capacity and then wraps, overwriting the slot at
 * head_, so storage order no longer matches age. Readers go through Calls, which counts from
 * head_. Streaming is independent of the log: a call that is not kept is still written out.
 */
#include "engine/sound/sound_recorder.h"

#include <algorithm>
#include <ostream>

namespace engine {
namespace {
void WriteLine(std::ostream& out, const SoundCall& call) {
    out << '[' << call.frame << "] " << call.ToString() << '\n';
}
}  // namespace

void SoundRecorder::OnCall(const SoundCall& call) {
    // With capacity 0 the full branch would index an empty ring and take a remainder by zero, so
    // the call is only counted.
    if (capacity_ == 0) {
        ++dropped_;
    } else {
        auto& ring = calls_.ring_;
        if (ring.size() >= capacity_) {
            ring[calls_.head_] = call;  // copies into the storage of the oldest
            calls_.head_ = (calls_.head_ + 1) % ring.size();
            ++dropped_;
        } else {
            ring.push_back(call);
        }
    }
    if (stream_) {
        WriteLine(*stream_, call);
        stream_->flush();
    }
}

void SoundRecorder::Reset() {
    Clear();
    dropped_ = 0;
}

void SoundRecorder::Clear() {
    calls_.ring_.clear();
    calls_.head_ = 0;
}

std::vector<std::string> SoundRecorder::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const auto& c : calls_) lines.push_back(c.ToString());
    return lines;
}

void SoundRecorder::SetCapacity(std::size_t capacity) {
    capacity_ = capacity;
    auto& ring = calls_.ring_;
    // Puts the oldest call at index 0, so later push_backs stay in age order and the erase removes
    // the oldest: [d, b, c] with head_ 1 becomes [b, c, d].
    std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(calls_.head_), ring.end());
    calls_.head_ = 0;
    if (ring.size() > capacity_) {
        const std::size_t excess = ring.size() - capacity_;
        ring.erase(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(excess));
        dropped_ += excess;
    }
}

void SoundRecorder::Print(std::ostream& out) const {
    for (const auto& c : calls_) WriteLine(out, c);
}

}  // namespace engine
