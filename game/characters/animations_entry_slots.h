#pragma once
// What the animation layer's entry handlers need (the request, the record) kept in reused
// slots, so that a handler captures only a small key and fits in std::function's own buffer:
// starting an animation then allocates nothing once the pool has grown. A slot belongs to one
// track entry; it is given back at the entry's End, and a slot whose entry went without one
// (a queued entry dropped by a clear, a re-initialised skeleton) is taken back later. Each
// reuse bumps the slot's generation, so a stale handler finds nothing and stays quiet.
#include <cstdint>
#include <vector>

#include "game/characters/animation_params.h"

namespace engine {
class AnimationState;
class TrackEntry;
}  // namespace engine

namespace tavlin {

class AnimationEntrySlots {
public:
    struct Slot {
        AnimationRequest request;  // none for a transition step
        AnimRecord record;
        const engine::TrackEntry* entry = nullptr;
        uint32_t generation = 0;
        bool used = false;
    };
    struct Key {
        uint32_t index = 0;
        uint32_t generation = 0;
    };

    // A slot for the entry just made on `state`. Slots of entries no longer on any track are
    // taken back first when none is free, unless the state is delivering notifications (an
    // ended entry may be waiting for its End then).
    Key Acquire(const engine::AnimationState& state, const engine::TrackEntry* entry, AnimationRequest request,
                AnimRecord record);
    // The slot while the key is current, else null. Valid until the next Acquire.
    const Slot* Find(Key key) const;
    void Release(Key key);
    size_t used() const;
    size_t size() const { return slots_.size(); }

private:
    void Free(Slot& slot);
    void Reclaim(const engine::AnimationState& state);

    std::vector<Slot> slots_;
};

}  // namespace tavlin
