/*
 * Turns references to saveable components into pairs of id texts and back, so that save records
 * can outlive a run. Awake settles which table is the registered one, and Start then builds two
 * hash indexes over one shared entry list, one keyed by object id and one by instance id. Lookups
 * find the entry and leave the component half of the pair to that object's GameObjectSave. Until
 * Start has run the indexes are empty and lookups find nothing; later changes to `data` are not
 * seen.
 */
#include "game/save/reference_table.h"

#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "game/core/reference_ids.h"

namespace tavlin {

namespace {

// The overlays' view of the registered table (core/reference_ids.h).
class ReferenceTableIds : public ReferenceIds::Table {
public:
    ReferenceIds::Id IdOf(const engine::Component* component) const override {
        // The table is fetched on each call and not kept, so this stateless object stays valid
        // when the registered table changes.
        ReferenceTable* table = ReferenceTable::instance();
        if (!table) return {};
        StringTouple id = table->GetIdByReference(component);
        return {std::move(id.t1), std::move(id.t2)};
    }
    engine::Component* Find(const ReferenceIds::Id& id) const override {
        ReferenceTable* table = ReferenceTable::instance();
        return table ? table->GetReferenceById(StringTouple{id.objectId, id.componentId}) : nullptr;
    }
};

const ReferenceTableIds kReferenceTableIds;

}  // namespace

ReferenceTable* ReferenceTable::instance() {
    // This can register a table before its own Awake has run, which is why Awake accepts finding
    // itself already registered.
    if (!instance_) instance_ = engine::FindObjectOfType<ReferenceTable>();
    return instance_.get();
}

void ReferenceTable::Awake() {
    ReferenceIds::SetTable(&kReferenceTableIds);
    ReferenceTable* registered = instance_.get();
    if (!registered || registered == this) {
        instance_ = this;
        return;
    }
    // Of two tables the one with data wins; a freshly added, empty one is the mistake.
    if (!registered->data.empty()) {
        engine::Log::Error(kSecondDestroyedText);
        engine::DestroyNow(this);
        return;
    }
    engine::Log::Error(kFirstDestroyedText);
    engine::DestroyNow(registered);
    instance_ = this;
}

namespace {

// A power of two, at least 16 and at least twice the entries: 8 entries give 16 slots, 9 give 32.
// The power of two lets a mask replace the modulo, and the free half guarantees that every probe
// loop reaches a -1 and ends.
size_t ReferenceTableSlots(size_t entries) {
    size_t n = 16;
    while (n < entries * 2) n *= 2;
    return n;
}

// The cast to 32 bits keeps a negative id from being sign-extended. Multiplying by an odd number
// permutes the low bits that the mask keeps, so consecutive ids start in different slots.
size_t ReferenceTableHash(int instanceId) { return static_cast<size_t>(static_cast<uint32_t>(instanceId)) * 0x9E3779B97F4A7C15ull; }

}  // namespace

void ReferenceTable::Start() {
    ids_.clear();
    entries_.clear();
    size_t bytes = 0;
    for (const auto& ref : data)
        if (const GameObjectSave* save = ref.get()) bytes += save->id().size();
    // Both reserves only spare reallocations; entries hold offsets into `ids_`, not pointers, so
    // growth would not break them.
    ids_.reserve(bytes);
    entries_.reserve(data.size());
    const size_t slots = ReferenceTableSlots(data.size());
    byId_.assign(slots, -1);
    byInstance_.assign(slots, -1);
    const size_t mask = slots - 1;
    for (const auto& ref : data) {
        GameObjectSave* save = ref.get();
        if (!save || save->id().empty()) continue;
        // The id is read after this call, so the table indexes it as it stands once the object has
        // started.
        save->WhenGameStarts();
        const std::string& id = save->id();
        size_t slot = std::hash<std::string_view>{}(id) & mask;
        bool duplicate = false;
        // Linear probing, wrapping at the end through the mask. Without a duplicate the loop
        // leaves `slot` on the free place that the new entry takes.
        for (; byId_[slot] >= 0; slot = (slot + 1) & mask)
            if (IdOf(entries_[static_cast<size_t>(byId_[slot])]) == id) {
                duplicate = true;
                break;
            }
        if (duplicate) {
            // The first object keeps the id; records naming it resolve to that one.
            engine::Log::Error(kDuplicateIdText);
            continue;
        }
        // Both indexes store the position the entry is about to get, so they must be written
        // before the push_back.
        byId_[slot] = static_cast<int32_t>(entries_.size());
        size_t at = ReferenceTableHash(save->GetInstanceID()) & mask;
        while (byInstance_[at] >= 0) at = (at + 1) & mask;
        byInstance_[at] = static_cast<int32_t>(entries_.size());
        // The offset is the length of `ids_` before the id is appended: "ab" then "cde" give {0,
        // 2} and {2, 3}.
        entries_.push_back({static_cast<uint32_t>(ids_.size()), static_cast<uint32_t>(id.size()), save->GetInstanceID(), save});
        ids_ += id;
    }
}

const ReferenceTable::Entry* ReferenceTable::FindById(std::string_view id) const {
    // Before Start there are no slots, and size() - 1 would wrap around to a huge mask.
    if (byId_.empty()) return nullptr;
    const size_t mask = byId_.size() - 1;
    for (size_t slot = std::hash<std::string_view>{}(id) & mask; byId_[slot] >= 0; slot = (slot + 1) & mask)
        if (const Entry& e = entries_[static_cast<size_t>(byId_[slot])]; IdOf(e) == id) return &e;
    return nullptr;
}

const ReferenceTable::Entry* ReferenceTable::FindByInstance(int instanceId) const {
    if (byInstance_.empty()) return nullptr;
    const size_t mask = byInstance_.size() - 1;
    for (size_t slot = ReferenceTableHash(instanceId) & mask; byInstance_[slot] >= 0; slot = (slot + 1) & mask)
        if (const Entry& e = entries_[static_cast<size_t>(byInstance_[slot])]; e.instanceId == instanceId) return &e;
    return nullptr;
}

StringTouple ReferenceTable::GetIdByReference(const engine::Component* refer) const {
    if (!refer) return StringTouple::Empty;
    auto* save = refer->GetComponent<GameObjectSave>();
    if (!save) return StringTouple::Empty;
    // The index knows GameObjectSave instances, not single components, so the search uses the
    // save's instance id and the save then names the component.
    if (const Entry* e = FindByInstance(save->GetInstanceID()))
        return StringTouple(std::string(IdOf(*e)), save->GetIdByReference(refer));
    engine::Log::Warning("The object " + refer->gameObject()->name() +
                         " could not be found in the refernce table, keyReference table count is " +
                         std::to_string(keyReferenceCount()) + ", keyId table count is " +
                         std::to_string(keyIdCount()));
    return StringTouple::Empty;
}

engine::Component* ReferenceTable::GetReferenceById(const StringTouple& id) const {
    if (StringTouple::IsNullId(id.t1) || StringTouple::IsNullId(id.t2)) return nullptr;
    const Entry* e = FindById(id.t1);
    // An entry stays in the table after its object is destroyed, so the reference is checked again
    // at each lookup.
    if (!e || !e->save) return nullptr;
    return e->save->GetReferenceById(id.t2);
}

}  // namespace tavlin
