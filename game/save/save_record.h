#pragma once
// Checkpoint records list their saved fields once, in file order:
//   template <class V> void SaveFields(V& v) { v("position", position); v("active", active); }
// and get their JSON both ways from that list: keys in that order on writing; on reading,
// absent keys keep the defaults, unknown keys are ignored, and a value of the wrong type
// fails the whole record (JsonTypeError naming the key path), so a damaged record is
// skipped rather than half applied.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/save/string_touple.h"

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

// Writes a record's text straight into a string, in the same form as DumpJson of its
// to_json, without building the document (a checkpoint file holds thousands of records).
struct RecordTextWriter {
    std::string& out;
    bool first = true;

    template <class T> void operator()(const char* key, const T& value) {
        if (!first) out += ',';
        first = false;
        engine::AppendJsonString(out, key);
        out += ':';
        Value(out, value);
    }

    template <class T> static void Value(std::string& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            engine::AppendJsonInteger(out, static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            engine::AppendJsonInteger(out, static_cast<std::int64_t>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            engine::AppendJsonNumber(out, static_cast<double>(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            engine::AppendJsonString(out, value);
        } else if constexpr (std::is_same_v<T, StringTouple>) {
            out += "{\"t1\":";
            engine::AppendJsonString(out, value.t1);
            out += ",\"t2\":";
            engine::AppendJsonString(out, value.t2);
            out += '}';
        } else if constexpr (std::is_same_v<T, engine::Vector2>) {
            Fields(out, {{"x", value.x}, {"y", value.y}});
        } else if constexpr (std::is_same_v<T, engine::Vector3>) {
            Fields(out, {{"x", value.x}, {"y", value.y}, {"z", value.z}});
        } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
            Fields(out, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
        } else if constexpr (engine::json_detail::IsVector<T>::value) {
            out += '[';
            bool firstItem = true;
            for (const auto& item : value) {
                if (!firstItem) out += ',';
                firstItem = false;
                Value(out, static_cast<const typename T::value_type&>(item));
            }
            out += ']';
        } else if constexpr (requires(T& t, RecordTextWriter& w) { t.SaveFields(w); }) {
            out += '{';
            RecordTextWriter nested{out};
            const_cast<T&>(value).SaveFields(nested);
            out += '}';
        } else {
            engine::AppendJson(out, engine::ordered_json(value));  // records kept as documents and the rest
        }
    }

private:
    static void Fields(std::string& out, std::initializer_list<std::pair<const char*, float>> fields) {
        out += '{';
        bool firstField = true;
        for (const auto& [name, v] : fields) {
            if (!firstField) out += ',';
            firstField = false;
            out += '"';
            out += name;
            out += "\":";
            engine::AppendJsonNumber(out, static_cast<double>(v));
        }
        out += '}';
    }
};

template <SaveRecord T>
std::string RecordText(const T& record) {
    std::string out;
    RecordTextWriter::Value(out, record);
    return out;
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
