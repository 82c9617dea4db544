#pragma once
// Checkpoint records list their saved fields once, in file order:
//   template <class V> void SaveFields(V& v) { v("position", position); v("active", active); }
// and get their JSON both ways from that list: keys in that order on writing; on reading,
// absent keys keep the defaults, unknown keys are ignored, and a value of the wrong type
// fails the whole record (JsonTypeError naming the key path), so a damaged record is
// skipped rather than half applied.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/json.h"

namespace tavlin {

struct RecordWriter {
    engine::ordered_json& j;
    template <class T> void operator()(const char* key, const T& value) { j[key] = value; }
};

struct RecordReader {
    const engine::ordered_json& j;
    template <class T> void operator()(const char* key, T& value) {
        auto it = j.find(key);
        if (it == j.end()) return;
        try {
            engine::ReadJsonValue(*it, value);
        } catch (const std::exception& e) {
            throw engine::JsonTypeError(std::string(key) + ": " + e.what());
        }
    }
};

template <class T>
concept SaveRecord = requires(T& t, RecordWriter& w, RecordReader& r) {
    t.SaveFields(w);
    t.SaveFields(r);
};

template <SaveRecord T>
void to_json(engine::ordered_json& j, const T& record) {
    j = engine::ordered_json::object();
    RecordWriter w{j};
    const_cast<T&>(record).SaveFields(w);  // the visitor only reads on this path
}

template <SaveRecord T>
void from_json(const engine::ordered_json& j, T& record) {
    if (!j.is_object()) throw engine::JsonTypeError("expected an object");
    RecordReader r{j};
    record.SaveFields(r);
}

template <SaveRecord T>
std::string RecordText(const T& record) {
    engine::ordered_json j;
    to_json(j, record);
    return engine::DumpJson(j);
}

// Parses a record's text. Empty text is no record (false, silent); bad text or a field of
// the wrong type logs "<source>: ..." and gives false with `record` untouched.
template <SaveRecord T>
bool ReadRecordText(std::string_view text, T& record, std::string_view source) {
    auto j = engine::ParseJson(text, source);
    if (!j) return false;
    T read = record;
    try {
        from_json(*j, read);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(source) + ": " + e.what());
        return false;
    }
    record = std::move(read);
    return true;
}

}  // namespace tavlin
