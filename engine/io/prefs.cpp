#include "engine/io/prefs.h"

#include <cmath>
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

struct PrefsState {
    std::string folder;
    std::vector<Entry> entries;  // in the order keys were first set
    bool changed = false;        // memory differs from the file: Save has something to write
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

Entry* Find(std::string_view key) {
    for (auto& e : State().entries)
        if (e.key == key) return &e;
    return nullptr;
}

void Set(std::string_view key, Value value) {
    if (Entry* e = Find(key)) {
        if (e->value == value) return;  // same type and value: nothing to write
        e->value = std::move(value);
        State().changed = true;
        return;
    }
    State().entries.push_back({std::string(key), std::move(value)});
    State().changed = true;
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
    s.entries.clear();
    s.folder = folder;
    s.changed = false;
    std::string path = filePath();
    if (!Files::Exists(path)) return;
    auto text = Files::ReadAllText(path);
    if (!text) return;  // logged; left in place, nothing was lost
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
        if (auto aside = Files::MoveAside(path, "damaged"))
            Log::Error(path + ": unreadable settings kept as " + *aside);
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
    // Unchanged settings are not written again (each write flushes the file and its folder).
    if (!s.changed) return true;
    ordered_json doc = ordered_json::object();
    for (const auto& e : s.entries) {
        ordered_json item = ordered_json::object();
        item["type"] = TypeName(e.value);
        std::visit([&](const auto& v) { item["value"] = v; }, e.value);
        doc[e.key] = std::move(item);
    }
    if (!Files::CreateDirectories(s.folder)) return false;
    if (!Files::WriteAllText(filePath(), DumpJson(doc))) return false;
    s.changed = false;
    return true;
}

void Prefs::Reset() {
    State().entries.clear();
    State().folder.clear();
    State().changed = false;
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
    auto& entries = State().entries;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->key == key) {
            entries.erase(it);
            State().changed = true;
            return;
        }
}

void Prefs::DeleteAll() {
    if (State().entries.empty()) return;
    State().entries.clear();
    State().changed = true;
}

const std::string& Prefs::folder() { return State().folder; }

std::string Prefs::filePath() { return Files::Combine(State().folder, kFileName); }

}  // namespace engine
