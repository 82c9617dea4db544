#pragma once
// The ids of one file, looked up while it is built: keys are views into the document (which
// outlives the table), kept in one flat array probed linearly, so that a stage of many
// thousand ids allocates a handful of times and a lookup touches few cache lines.
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class V>
class IdTable {
public:
    explicit IdTable(size_t expected = 0) { Rehash(CapacityFor(expected)); }

    // Inserts when absent; gives the stored value and whether it was inserted.
    std::pair<V*, bool> TryEmplace(std::string_view id, V value) {
        if ((size_ + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
        size_t hash = std::hash<std::string_view>{}(id);
        Slot* s = Probe(id, hash);
        if (s->used()) return {&s->value, false};
        *s = Slot{hash, id.data() ? id : std::string_view(kEmpty, 0), std::move(value)};
        ++size_;
        return {&s->value, true};
    }
    // Inserts or replaces.
    void Set(std::string_view id, V value) {
        auto [stored, inserted] = TryEmplace(id, value);
        if (!inserted) *stored = std::move(value);
    }
    const V* Find(std::string_view id) const {
        const Slot* s = const_cast<IdTable*>(this)->Probe(id, std::hash<std::string_view>{}(id));
        return s->used() ? &s->value : nullptr;
    }
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }

private:
    struct Slot {
        size_t hash = 0;
        std::string_view key;  // no data: an empty slot
        V value{};
        bool used() const { return key.data() != nullptr; }
    };
    static constexpr char kEmpty[1] = {};
    static size_t CapacityFor(size_t expected) {
        size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        return capacity;
    }
    // The slot holding id, or the empty one where it would go.
    Slot* Probe(std::string_view id, size_t hash) {
        size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (!s.used() || (s.hash == hash && s.key == id)) return &s;
        }
    }
    void Rehash(size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        for (Slot& s : old)
            if (s.used()) *Probe(s.key, s.hash) = std::move(s);
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace engine
