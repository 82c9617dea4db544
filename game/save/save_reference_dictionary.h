#pragma once
// SaveReferenceDictionary<K, V>: a map from components to components in saved form, two
// parallel arrays of references, entry i of `keys` belonging to entry i of `values`.
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/io/json.h"
#include "game/save/reference_table.h"
#include "game/save/string_touple.h"

namespace tavlin {

template <class K, class V>
struct SaveReferenceDictionary {
    std::vector<StringTouple> keys;
    std::vector<StringTouple> values;

    // None for an absent map; otherwise both arrays in the map's enumeration order. `Map` is
    // any range of pairs whose halves are pointers or Refs to components.
    template <class Map>
    static std::optional<SaveReferenceDictionary> Create(const Map* dict) {
        if (!dict) return std::nullopt;
        SaveReferenceDictionary saved;
        ReferenceTable* table = ReferenceTable::instance();
        for (const auto& [key, value] : *dict) {
            saved.keys.push_back(table ? table->GetIdByReference(Raw(key)) : StringTouple::Empty);
            saved.values.push_back(table ? table->GetIdByReference(Raw(value)) : StringTouple::Empty);
        }
        return saved;
    }

    // A new map, entry by entry in order; an entry whose key no longer resolves, or resolves to
    // a key already added, is left out. A value that no longer resolves reads as none.
    template <class Map = std::unordered_map<K*, V*>>
    Map GetDictionary() const {
        Map map;
        ReferenceTable* table = ReferenceTable::instance();
        if (!table) return map;
        for (size_t i = 0; i < keys.size(); ++i) {
            K* key = table->template GetReferenceById<K>(keys[i]);
            if (!key || map.find(key) != map.end()) continue;
            V* value = i < values.size() ? table->template GetReferenceById<V>(values[i]) : nullptr;
            map.emplace(key, value);
        }
        return map;
    }

private:
    template <class T> static const engine::Component* Raw(T* p) { return p; }
    template <class T> static const engine::Component* Raw(const engine::Ref<T>& r) { return r.get(); }
};

template <class K, class V>
void to_json(engine::ordered_json& j, const SaveReferenceDictionary<K, V>& d) {
    j = engine::ordered_json::object();
    j["keys"] = d.keys;
    j["values"] = d.values;
}

template <class K, class V>
void from_json(const engine::ordered_json& j, SaveReferenceDictionary<K, V>& d) {
    if (!j.is_object()) throw engine::JsonTypeError("expected an object {keys, values}");
    if (auto it = j.find("keys"); it != j.end()) engine::ReadJsonValue(*it, d.keys);
    if (auto it = j.find("values"); it != j.end()) engine::ReadJsonValue(*it, d.values);
}

}  // namespace tavlin
