/*
 * Keeps a pool of slots, each tying a track entry to the request and record its handlers need, and
 * hands out keys made of index and generation. Acquire frees a slot still naming the same entry,
 * takes the lowest free one, and grows the pool only when none can be had. Freeing raises the
 * generation, so key {2, 5} finds nothing once slot 2 stands at 6. Slots are reused but not
 * erased, so an index once handed out stays in range.
 */
#include "game/characters/animations_entry_slots.h"

#include <utility>

#include "engine/animation/animation_state.h"

namespace tavlin {
namespace {

// Playing, fading out or queued on one of the state's tracks.
bool OnSomeTrack(const engine::AnimationState& state, const engine::TrackEntry* entry) {
    // Entries being mixed out hang off the current one through mixingFrom and queued ones through
    // next, so both chains are walked.
    for (int track = 0; track < engine::AnimationState::kTrackCount; ++track) {
        const engine::TrackEntry* current = state.GetCurrent(track);
        if (!current) continue;
        for (const engine::TrackEntry* e = current; e; e = e->mixingFrom())
            if (e == entry) return true;
        for (const engine::TrackEntry* e = current->next(); e; e = e->next())
            if (e == entry) return true;
    }
    return false;
}

}  // namespace

AnimationEntrySlots::Key AnimationEntrySlots::Acquire(const engine::AnimationState& state,
                                                      const engine::TrackEntry* entry, AnimationRequest request,
                                                      AnimRecord record) {
    // The entry's storage is new or reused: a slot still naming it outlived its entry.
    for (Slot& s : slots_)
        if (s.used && s.entry == entry) Free(s);
    auto firstFree = [this] {
        size_t i = 0;
        while (i < slots_.size() && slots_[i].used) ++i;
        return i;
    };
    size_t index = firstFree();
    if (index == slots_.size() && !state.delivering()) {
        Reclaim(state);
        index = firstFree();
    }
    // With no free slot, index equals the old size, which is exactly where emplace_back puts the
    // new one.
    if (index == slots_.size()) slots_.emplace_back();
    Slot& s = slots_[index];
    s.request = std::move(request);
    s.record = std::move(record);
    s.entry = entry;
    s.used = true;
    return Key{static_cast<uint32_t>(index), s.generation};
}

const AnimationEntrySlots::Slot* AnimationEntrySlots::Find(Key key) const {
    if (key.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[key.index];
    return s.used && s.generation == key.generation ? &s : nullptr;
}

void AnimationEntrySlots::Release(Key key) {
    if (key.index >= slots_.size()) return;
    Slot& s = slots_[key.index];
    // The generation test keeps a late or repeated release from freeing a slot that already serves
    // another entry.
    if (s.used && s.generation == key.generation) Free(s);
}

size_t AnimationEntrySlots::used() const {
    size_t n = 0;
    for (const Slot& s : slots_) n += s.used ? 1 : 0;
    return n;
}

void AnimationEntrySlots::Free(Slot& s) {
    s.request.reset();
    s.record.reset();
    s.entry = nullptr;
    s.used = false;
    ++s.generation;
}

void AnimationEntrySlots::Reclaim(const engine::AnimationState& state) {
    for (Slot& s : slots_)
        if (s.used && !OnSomeTrack(state, s.entry)) Free(s);
}

}  // namespace tavlin
