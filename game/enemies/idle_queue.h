#pragma once
// IdleQueue: the order in which an idle state plays its animations. Rebuilt from the list at
// the end of each pass, in list order or shuffled; the shuffle never picks the last remaining
// entry while others remain, so the list's last entry always ends a pass. Its storage is kept
// from pass to pass.
#include <cstddef>
#include <vector>

#include "engine/math/random.h"

namespace tavlin {

template <class T>
class IdleQueue {
public:
    bool empty() const { return cursor_ >= items_.size(); }
    size_t size() const { return items_.size() - cursor_; }

    // Empties the queue, keeping its storage.
    void Clear() {
        items_.clear();
        cursor_ = 0;
    }
    void CreateNotShuffledList(const std::vector<T>& list) {
        items_.assign(list.begin(), list.end());
        cursor_ = 0;
    }
    void CreateShuffleList(const std::vector<T>& list) {
        scratch_.assign(list.begin(), list.end());
        items_.clear();
        while (!scratch_.empty()) {
            // The range ends at count - 2: the last entry waits until it is alone.
            const int last = static_cast<int>(scratch_.size()) - 1;
            const int pick = last == 0 ? 0 : engine::Random::Range(0, last);
            items_.push_back(scratch_[pick]);
            scratch_.erase(scratch_.begin() + pick);
        }
        cursor_ = 0;
    }
    // The next entry; an empty one when the queue is empty.
    T Dequeue() { return empty() ? T{} : items_[cursor_++]; }

private:
    std::vector<T> items_;
    std::vector<T> scratch_;
    size_t cursor_ = 0;
};

}  // namespace tavlin
