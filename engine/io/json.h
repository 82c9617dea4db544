#pragma once
// JSON records on nlohmann::ordered_json: keys stay in the order they were written.
//
// Floats: ordered_json keeps every non-integer number as a double. A float assigned to it
// (j["speed"] = 0.1f) is stored as the exact double of that float, and DumpJson prints any
// double that is exactly some float as the shortest text reading back to that float
// ("0.1", "2.0"); other doubles get the shortest text reading back to the double. So floats
// need no marking: assign them as floats. (A double that happens to equal a float prints in
// the float's form and reads back within the float's precision.)
//
// Reading: ReadKey leaves the target untouched when the key is absent, and logs an error
// naming the key when the value has the wrong type, also keeping the target.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

using ordered_json = nlohmann::ordered_json;

// Compact UTF-8 text: no spaces, floats shortest, NaN and infinities as null, ill-formed
// UTF-8 in strings replaced by U+FFFD.
std::string DumpJson(const ordered_json& j);
void AppendJson(std::string& out, const ordered_json& j);
// The same forms one value at a time, for writers that stream a record without building a
// document: a quoted string, a float or double (the shortest-float rule), an integer.
void AppendJsonString(std::string& out, std::string_view s);
void AppendJsonNumber(std::string& out, double d);
void AppendJsonInteger(std::string& out, std::int64_t v);

// Checked numbers from outside text: nullopt for a non-number, a non-finite value or one
// outside the target's range (a double beyond the float range would become infinity, and an
// integer beyond int's range would wrap). JsonInteger takes only numbers written as integers.
std::optional<float> JsonFloat(const ordered_json& v);
std::optional<double> JsonDouble(const ordered_json& v);
std::optional<std::int64_t> JsonInteger(const ordered_json& v, std::int64_t lo, std::int64_t hi);
template <class Int>
std::optional<Int> JsonInteger(const ordered_json& v) {
    static_assert(sizeof(Int) < 8 || std::is_signed_v<Int>, "64-bit unsigned is out of reach");
    auto n = JsonInteger(v, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max());
    if (!n) return std::nullopt;
    return static_cast<Int>(*n);
}

// Thrown by the readers below for a value of the wrong type; ReadKey catches it.
struct JsonTypeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Logs "<context>: expected an object" unless j is one.
bool ExpectObject(const ordered_json& j, std::string_view context);

namespace json_detail {
[[noreturn]] void ThrowType(const ordered_json& v, const char* expected);
bool FitsInt64(const ordered_json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out);
void LogKeyError(std::string_view context, std::string_view key, const char* what);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace json_detail

// Reads one value strictly: numbers only into arithmetic types (ints must be whole and in
// range), booleans only into bool, strings only into strings, enums from their integer.
// Other types go through their from_json. Throws JsonTypeError or nlohmann's errors.
template <class T>
void ReadJsonValue(const ordered_json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) json_detail::ThrowType(v, "boolean");
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadJsonValue(v, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t value = 0;
        constexpr auto lo = static_cast<std::int64_t>(std::numeric_limits<T>::min());
        constexpr auto hi = std::numeric_limits<T>::max() > static_cast<std::uint64_t>(INT64_MAX)
                                ? INT64_MAX
                                : static_cast<std::int64_t>(std::numeric_limits<T>::max());
        if (!json_detail::FitsInt64(v, lo, hi, value)) json_detail::ThrowType(v, "integer in range");
        out = static_cast<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) json_detail::ThrowType(v, "number");
        double d = v.get<double>();
        if (!std::isfinite(d)) json_detail::ThrowType(v, "finite number");
        if constexpr (std::is_same_v<T, float>) {
            if (std::fabs(d) > std::numeric_limits<float>::max()) json_detail::ThrowType(v, "number in float range");
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) json_detail::ThrowType(v, "string");
        out = v.get_ref<const std::string&>();
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!v.is_array()) json_detail::ThrowType(v, "array");
        T result;
        result.reserve(v.size());
        for (const auto& item : v) {
            typename T::value_type element{};
            ReadJsonValue(item, element);
            result.push_back(std::move(element));
        }
        out = std::move(result);
    } else {
        v.get_to(out);
    }
}

// Reads j[key] into out. Absent key (or j not an object): out is kept, true. Wrong type:
// logs "<context>: key \"<key>\": <what>", out is kept, false.
template <class T>
bool ReadKey(const ordered_json& j, std::string_view key, T& out, std::string_view context) {
    if (!j.is_object()) return true;
    auto it = j.find(key);
    if (it == j.end()) return true;
    T value = out;  // restore into the existing state; commit only when all of it reads
    try {
        ReadJsonValue(*it, value);
    } catch (const std::exception& e) {
        json_detail::LogKeyError(context, key, e.what());
        return false;
    }
    out = std::move(value);
    return true;
}

// Math types as objects with fields in declaration order. Reading keeps absent fields and
// throws JsonTypeError for a non-object or a non-number field.
void to_json(ordered_json& j, const Vector2& v);
void to_json(ordered_json& j, const Vector3& v);
void to_json(ordered_json& j, const Vector4& v);
void to_json(ordered_json& j, const Quaternion& q);
void to_json(ordered_json& j, const Color& c);
void to_json(ordered_json& j, const Rect& r);
void from_json(const ordered_json& j, Vector2& v);
void from_json(const ordered_json& j, Vector3& v);
void from_json(const ordered_json& j, Vector4& v);
void from_json(const ordered_json& j, Quaternion& q);
void from_json(const ordered_json& j, Color& c);
void from_json(const ordered_json& j, Rect& r);

}  // namespace engine
