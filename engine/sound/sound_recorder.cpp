#include "engine/sound/sound_recorder.h"

#include <ostream>

namespace engine {
namespace {
void WriteLine(std::ostream& out, const SoundCall& call) {
    out << '[' << call.frame << "] " << call.ToString() << '\n';
}
}  // namespace

void SoundRecorder::OnCall(const SoundCall& call) {
    if (capacity_ == 0) {
        ++dropped_;
    } else {
        if (calls_.size() >= capacity_) {
            calls_.pop_front();
            ++dropped_;
        }
        calls_.push_back(call);
    }
    if (stream_) {
        WriteLine(*stream_, call);
        stream_->flush();
    }
}

void SoundRecorder::Reset() {
    calls_.clear();
    dropped_ = 0;
}

std::vector<std::string> SoundRecorder::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const auto& c : calls_) lines.push_back(c.ToString());
    return lines;
}

void SoundRecorder::SetCapacity(std::size_t capacity) {
    capacity_ = capacity;
    while (calls_.size() > capacity_) {
        calls_.pop_front();
        ++dropped_;
    }
}

void SoundRecorder::Print(std::ostream& out) const {
    for (const auto& c : calls_) WriteLine(out, c);
}

}  // namespace engine
