#pragma once
// StateCache: the states an owner's orders or route switch it into, kept per owner so that a
// patrol going round its points stops making a state object at every switch. A kept state is
// handed out again only while nothing but the cache holds it (not current, not last, not held
// by another state), and it is handed out as a freshly made one: it is assigned a state built
// from the same arguments, so the constructor stays the one place that sets a state up. A
// state may keep buffers through that assignment with a member
//     void KeepStorage(S& old);
// called on the fresh state before it replaces the old one (moving over containers, requests
// and the like whose contents the state rebuilds when it is entered).
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/state_machine.h"

namespace tavlin {

template <class Owner>
class StateCache {
public:
    // Kept states of one kind for one order: current, last and one being switched to.
    static constexpr size_t kPerOrder = 3;

    // A state of class S built from `args`, for the order `order` (any stable address).
    template <class S, class... Args>
    std::shared_ptr<S> Take(const void* order, Args&&... args) {
        size_t kept = 0;
        for (Entry& e : entries_) {
            if (e.order != order || e.kind != KindOf<S>()) continue;
            ++kept;
            if (e.state.use_count() != 1) continue;
            auto* old = static_cast<S*>(e.state.get());
            S fresh(std::forward<Args>(args)...);
            if constexpr (requires { fresh.KeepStorage(*old); }) fresh.KeepStorage(*old);
            *old = std::move(fresh);
            return std::static_pointer_cast<S>(e.state);
        }
        auto made = std::make_shared<S>(std::forward<Args>(args)...);
        if (kept < kPerOrder) entries_.push_back({order, KindOf<S>(), made});
        return made;
    }

    size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        const void* order;
        const void* kind;
        StatePtr<Owner> state;
    };
    template <class S>
    static const void* KindOf() {
        static const char kind = 0;
        return &kind;
    }

    std::vector<Entry> entries_;
};

}  // namespace tavlin
