#include "engine/io/prefs.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/json_scanner.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs_index.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Entry {
    std::string key;
    Value value;
};

struct PrefsState {
    std::string folder;
    bool unreadable = false;  // the file is there but could not be read: never saved over
    std::vector<Entry> entries;  // in the order keys were first set
    PrefsIndex index;            // slot of each key in entries
    bool changed = false;        // memory differs from the file: Save has something to write

    void Clear() {
        entries.clear();
        index.Clear();
    }
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

size_t SlotOf(std::string_view key, uint32_t tag) {
    auto& s = State();
    return s.index.Find(key, tag, [&s](size_t slot) -> std::string_view { return s.entries[slot].key; });
}

Entry* Find(std::string_view key) {
    size_t slot = SlotOf(key, PrefsIndex::Tag(key));
    return slot == PrefsIndex::npos ? nullptr : &State().entries[slot];
}

void Set(std::string_view key, Value value) {
    auto& s = State();
    const uint32_t tag = PrefsIndex::Tag(key);
    if (size_t slot = SlotOf(key, tag); slot != PrefsIndex::npos) {
        Entry& e = s.entries[slot];
        if (e.value == value) return;  // same type and value: nothing to write
        e.value = std::move(value);
        s.changed = true;
        return;
    }
    s.index.Insert(tag, s.entries.size());
    s.entries.push_back({std::string(key), std::move(value)});
    s.changed = true;
}

template <class T>
const T* Get(std::string_view key) {
    Entry* e = Find(key);
    return e ? std::get_if<T>(&e->value) : nullptr;
}

const char* TypeName(const Value& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

// The value a key's type reads from raw (a string's text is taken from raw); throws for a
// value that type cannot hold, and for an unknown type.
Value ReadTyped(const std::string& type, ordered_json& raw) {
    if (type == "int") {
        int v = 0;
        ReadJsonValue(raw, v);
        return v;
    }
    if (type == "float") {
        float v = 0;
        ReadJsonValue(raw, v);
        return v;
    }
    if (type == "string") {
        if (!raw.is_string()) {
            std::string unread;
            ReadJsonValue(raw, unread);  // throws, naming what raw holds
        }
        return std::move(raw.get_ref<std::string&>());
    }
    throw std::runtime_error("unknown type \"" + type + "\"");
}

// One stored entry; false (logged) when it is malformed.
bool ReadEntry(const std::string& key, ordered_json& item, const std::string& source) {
    std::string context = source + ": key \"" + key + "\"";
    if (!item.is_object() || !item.contains("type") || !item.contains("value") || !item["type"].is_string()) {
        Log::Error(context + ": expected {\"type\":...,\"value\":...}");
        return false;
    }
    try {
        Set(key, ReadTyped(item["type"].get_ref<const std::string&>(), item["value"]));
    } catch (const std::exception& e) {
        Log::Error(context + ": " + e.what());
        return false;
    }
    return true;
}

// The shortest entry a file can hold, "":{"type":"int","value":0}, with its comma.
constexpr size_t kPrefsShortestEntry = 28;

// Indexes the entries a file's read appended in its order (tags[i] the tag of entry i), asking
// for each key's place some keys ahead so that the waits overlap. A key the file repeats gives
// its value to the key's first entry, as the full parse has it, and goes.
void IndexReadEntries(const std::vector<uint32_t>& tags) {
    constexpr size_t kAhead = 16;
    auto& s = State();
    std::vector<bool> repeated;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (i + kAhead < tags.size()) s.index.Prefetch(tags[i + kAhead]);
        size_t first = SlotOf(s.entries[i].key, tags[i]);
        if (first == PrefsIndex::npos) {
            s.index.Insert(tags[i], i);
            continue;
        }
        s.entries[first].value = std::move(s.entries[i].value);
        repeated.resize(tags.size());
        repeated[i] = true;
    }
    if (repeated.empty()) return;
    size_t kept = 0;
    for (size_t i = 0; i < s.entries.size(); ++i) {
        if (repeated[i]) continue;
        if (kept != i) s.entries[kept] = std::move(s.entries[i]);
        ++kept;
    }
    s.entries.resize(kept);
    s.index.Clear();
    s.index.Reserve(kept);
    for (size_t i = 0; i < kept; ++i) s.index.Insert(PrefsIndex::Tag(s.entries[i].key), i);
}

// A file as Save writes it, white space aside: one object whose entries each hold "type" and
// then "value", the value a string or a number its type can hold. Read entry by entry from
// the text, with no document of the whole file, then indexed. False for anything else
// (memory half filled): the full parse reads that and words what is wrong.
bool ReadPlainFile(std::string_view text) {
    auto& s = State();
    JsonScanner in(text.data(), text.data() + text.size());
    std::string key, member, type;
    ordered_json value;
    std::vector<uint32_t> tags;
    tags.reserve(s.entries.capacity());
    auto name = [&](std::string& out) {
        in.SkipSpace();
        return in.At('"') && in.String(out) && in.Take(':');
    };
    if (!in.Take('{')) return false;
    if (!in.Take('}')) {
        do {
            if (!name(key) || !in.Take('{') || !name(member) || member != "type") return false;
            in.SkipSpace();
            if (!in.At('"') || !in.String(type) || !in.Take(',') || !name(member) || member != "value") return false;
            in.SkipSpace();
            if (in.At('"')) {
                if (!in.String(member)) return false;
                value = std::move(member);
            } else if (!in.Number(value)) {
                return false;
            }
            if (!in.Take('}')) return false;
            try {
                s.entries.push_back({key, ReadTyped(type, value)});
            } catch (const std::exception&) {
                return false;
            }
            tags.push_back(PrefsIndex::Tag(key));
        } while (in.Take(','));
        if (!in.Take('}')) return false;
    }
    in.SkipSpace();
    if (!in.AtEnd()) return false;
    IndexReadEntries(tags);
    return true;
}

}  // namespace

void Prefs::Load(const std::string& folder) {
    auto& s = State();
    s.Clear();
    s.folder = folder;
    s.changed = false;
    s.unreadable = false;
    std::string path = filePath();
    if (!Files::PathExists(path)) return;
    auto text = Files::ReadAllText(path);
    if (!text) {
        // Logged; a save would replace what may be the player's settings.
        s.unreadable = true;
        Log::Error(path + ": the settings cannot be read; they are kept as they are and not saved over");
        return;
    }
    s.entries.reserve(text->size() / kPrefsShortestEntry);
    s.index.Reserve(text->size() / kPrefsShortestEntry);
    if (ReadPlainFile(*text)) {
        s.changed = false;  // memory is the file
        return;
    }
    s.Clear();
    auto doc = ParseJson(*text, path);
    bool damaged = !doc && text->find_first_not_of(" \t\r\n") != std::string::npos;
    if (doc) {
        if (!ExpectObject(*doc, path)) {
            damaged = true;
        } else {
            for (auto it = doc->begin(); it != doc->end(); ++it)
                if (!ReadEntry(it.key(), it.value(), path)) damaged = true;
        }
    }
    if (damaged) {
        if (!Files::KeepDamagedAside(path, "unreadable settings")) s.unreadable = true;
        s.changed = true;  // the readable entries still have to reach a file of their own
    }
    if (!damaged) s.changed = false;  // memory is the file
}

bool Prefs::Save() {
    auto& s = State();
    if (s.folder.empty()) {
        Log::Error("Prefs: no folder to save in (Prefs::Load was not called)");
        return false;
    }
    if (s.unreadable) {
        Log::Error(filePath() + ": not saved: the file could not be read at start and is left as it is");
        return false;
    }
    // Unchanged settings are not written again (each write flushes the file and its folder).
    if (!s.changed) return true;
    // The keys are unique already: appending to the ordered map's member list keeps the save
    // linear, where inserting by key searched every earlier key.
    ordered_json doc = ordered_json::object();
    auto& members = static_cast<std::vector<std::pair<const std::string, ordered_json>>&>(
        doc.get_ref<ordered_json::object_t&>());
    members.reserve(s.entries.size());
    for (const auto& e : s.entries) {
        ordered_json item = ordered_json::object();
        item["type"] = TypeName(e.value);
        std::visit([&](const auto& v) { item["value"] = v; }, e.value);
        members.emplace_back(e.key, std::move(item));
    }
    if (!Files::CreateDirectories(s.folder)) return false;
    if (!Files::WriteAllText(filePath(), DumpJson(doc))) return false;
    s.changed = false;
    return true;
}

void Prefs::Reset() {
    State().Clear();
    State().folder.clear();
    State().changed = false;
    State().unreadable = false;
}

bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Get<int>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Get<float>(key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Get<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }

void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Prefs: refused a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Prefs::DeleteKey(std::string_view key) {
    auto& s = State();
    size_t slot = SlotOf(key, PrefsIndex::Tag(key));
    if (slot == PrefsIndex::npos) return;
    s.index.Erase(slot);  // the later keys move up one
    s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(slot));
    s.changed = true;
}

void Prefs::DeleteAll() {
    if (State().entries.empty()) return;
    State().Clear();
    State().changed = true;
}

const std::string& Prefs::folder() { return State().folder; }

std::string Prefs::filePath() { return Files::Combine(State().folder, kFileName); }

}  // namespace engine
