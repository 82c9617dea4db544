#include "engine/io/prefs.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Entry {
    std::string key;
    Value value;
};

// Keys looked up as views, without making a string.
struct PrefsKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

struct PrefsState {
    std::string folder;
    bool unreadable = false;  // the file is there but could not be read: never saved over
    std::vector<Entry> entries;  // in the order keys were first set
    // Slot of each key in entries: a file of many keys reads in linear time.
    std::unordered_map<std::string, size_t, PrefsKeyHash, std::equal_to<>> index;
    bool changed = false;        // memory differs from the file: Save has something to write

    void Clear() {
        entries.clear();
        index.clear();
    }
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

Entry* Find(std::string_view key) {
    auto& s = State();
    auto it = s.index.find(key);
    return it == s.index.end() ? nullptr : &s.entries[it->second];
}

void Set(std::string_view key, Value value) {
    auto& s = State();
    if (Entry* e = Find(key)) {
        if (e->value == value) return;  // same type and value: nothing to write
        e->value = std::move(value);
        s.changed = true;
        return;
    }
    s.index.emplace(std::string(key), s.entries.size());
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

// One stored entry; false (logged) when it is malformed.
bool ReadEntry(const std::string& key, const ordered_json& item, const std::string& source) {
    std::string context = source + ": key \"" + key + "\"";
    if (!item.is_object() || !item.contains("type") || !item.contains("value") || !item["type"].is_string()) {
        Log::Error(context + ": expected {\"type\":...,\"value\":...}");
        return false;
    }
    const std::string& type = item["type"].get_ref<const std::string&>();
    const ordered_json& raw = item["value"];
    try {
        if (type == "int") {
            int v = 0;
            ReadJsonValue(raw, v);
            Set(key, v);
        } else if (type == "float") {
            float v = 0;
            ReadJsonValue(raw, v);
            Set(key, v);
        } else if (type == "string") {
            std::string v;
            ReadJsonValue(raw, v);
            Set(key, std::move(v));
        } else {
            Log::Error(context + ": unknown type \"" + type + "\"");
            return false;
        }
    } catch (const std::exception& e) {
        Log::Error(context + ": " + e.what());
        return false;
    }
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
    auto it = s.index.find(key);
    if (it == s.index.end()) return;
    size_t slot = it->second;
    s.index.erase(it);
    s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(slot));
    for (auto& [name, at] : s.index)
        if (at > slot) --at;  // the later keys move up one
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
