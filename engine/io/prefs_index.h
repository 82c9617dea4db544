#pragma once
// The settings' key index: the slot of each key in the settings' list, by open addressing over
// a power-of-two table of (hash tag, slot) pairs. Adding a key touches one place of the table,
// which a reader can ask for ahead (Prefetch) while it reads the rest of the entry; a map of
// nodes touched a bucket and a node, and a file of many keys read slower per key.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/prefetch.h"

namespace engine {

class PrefsIndex {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    static uint32_t Tag(std::string_view key) { return static_cast<uint32_t>(std::hash<std::string_view>{}(key)); }

    void Clear() {
        cells_.clear();
        used_ = 0;
    }
    // Room for that many keys without growing.
    void Reserve(size_t keys) {
        if (keys * 2 > cells_.size()) Rebuild(keys * 2, npos);
    }
    void Prefetch(uint32_t tag) const {
        if (!cells_.empty()) engine::Prefetch(&cells_[Home(tag)]);
    }
    // The slot of the key, or npos; keyAt(slot) gives the key held at a slot.
    template <class KeyAt>
    size_t Find(std::string_view key, uint32_t tag, KeyAt&& keyAt) const {
        if (cells_.empty()) return npos;
        for (size_t i = Home(tag);; i = (i + 1) & (cells_.size() - 1)) {
            const Cell& c = cells_[i];
            if (c.slot == 0) return npos;
            if (c.tag == tag && keyAt(c.slot - 1) == key) return c.slot - 1;
        }
    }
    // A key that is not in the index yet.
    void Insert(uint32_t tag, size_t slot) {
        if ((used_ + 1) * 2 > cells_.size()) Rebuild(cells_.size() * 2, npos);
        Place({tag, static_cast<uint32_t>(slot + 1)});
    }
    // Drops the slot; every later slot moves up one, as the list's entries do.
    void Erase(size_t slot) { Rebuild(cells_.size(), slot); }

private:
    struct Cell {
        uint32_t tag = 0;
        uint32_t slot = 0;  // the slot + 1; 0 marks an empty cell
    };

    size_t Home(uint32_t tag) const {
        // Fibonacci hashing: the product's high bits, as many as the table needs.
        const uint64_t spread = static_cast<uint64_t>(tag) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(spread >> (64 - bits_));
    }
    void Place(Cell cell) {
        size_t i = Home(cell.tag);
        while (cells_[i].slot != 0) i = (i + 1) & (cells_.size() - 1);
        cells_[i] = cell;
        ++used_;
    }
    // A table of at least that many cells (16 or more) holding the present keys but the
    // dropped slot.
    void Rebuild(size_t atLeast, size_t dropped) {
        size_t size = 16;
        bits_ = 4;
        while (size < atLeast) size *= 2, ++bits_;
        std::vector<Cell> old(size);
        old.swap(cells_);
        used_ = 0;
        for (Cell c : old) {
            if (c.slot == 0 || c.slot - 1 == dropped) continue;
            if (dropped != npos && c.slot - 1 > dropped) --c.slot;
            Place(c);
        }
    }

    std::vector<Cell> cells_;
    size_t used_ = 0;
    int bits_ = 4;
};

}  // namespace engine
