/*
 * Turns JSON values into compact text and reads numbers and math types back with strict checks.
 * Writing is one recursive walk in AppendJson that appends to a single string, with helpers for
 * strings, floats and integers that the streaming functions share. Reading reports a mismatch in
 * one of two ways: the Json... functions return nullopt, while the from_json functions throw
 * JsonTypeError, which ReadKey in the header catches and logs through LogKeyError.
 */
#include "engine/io/json.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

void AppendNumber(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";  // JSON has no NaN or infinity
        return;
    }
    char buf[32];
    std::to_chars_result res;
    auto f = static_cast<float>(d);
    // True when narrowing to float loses nothing. The value of 0.1f, which as a double needs
    // "0.10000000149011612", then prints as "0.1".
    if (static_cast<double>(f) == d)
        res = std::to_chars(buf, buf + sizeof buf, f);
    else
        res = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    out += text;
    // Keep it a float on reading back: "2" would come back as an integer.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class Int>
void AppendInteger(std::string& out, Int v) {
    // The longest 64-bit values, signed or unsigned, take 20 characters, so to_chars cannot run
    // out of room.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when ill-formed.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    std::size_t n;
    // Bounds for the second byte only. Some lead bytes narrow them; the later bytes always range
    // over 0x80 to 0xBF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80) return 1;
    // C0 and C1 could only begin overlong forms of ASCII, so they fall through to the ill-formed
    // case, as do stray continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;        // no overlong forms
        else if (c == 0xED) hi = 0x9F;   // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        else if (c == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The sequence is cut off by the end of the string; this must come before the loop reads those
    // bytes.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char b = byte(i + k);
        unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        if (b < l || b > h) return 0;
    }
    return n;
}

// Takes an unsigned char because bytes from 0x80 up would be negative where char is signed.
bool Plain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// Each pass copies a plain run, then handles the one character or UTF-8 sequence that stopped it.
void AppendQuoted(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        // Runs of characters that need no escaping go in at once.
        std::size_t run = i;
        while (run < s.size() && Plain(static_cast<unsigned char>(s[run]))) ++run;
        if (run > i) {
            out.append(s.data() + i, run - i);
            i = run;
            // The run reached the end, so there is no character left to look at.
            if (i == s.size()) break;
        }
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            std::size_t n = Utf8SequenceLength(s, i);
            if (n == 0) {
                // U+FFFD stands in for one bad byte and scanning resumes at the next, so valid
                // text after it survives: C3 followed by "(" gives U+FFFD and "(". A cut-off
                // sequence E2 82 gives two of them.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view s) { AppendQuoted(out, s); }
void AppendJsonNumber(std::string& out, double d) { AppendNumber(out, d); }
void AppendJsonInteger(std::string& out, std::int64_t v) { AppendInteger(out, v); }

// Appends to whatever out already holds and calls itself for nested values, so stack use grows
// with the nesting depth. Object keys go through the same escaping as string values.
void AppendJson(std::string& out, const ordered_json& j) {
    using value_t = ordered_json::value_t;
    switch (j.type()) {
        case value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!first) out += ',';
                first = false;
                AppendQuoted(out, it.key());
                out += ':';
                AppendJson(out, it.value());
            }
            out += '}';
            break;
        }
        case value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& item : j) {
                if (!first) out += ',';
                first = false;
                AppendJson(out, item);
            }
            out += ']';
            break;
        }
        case value_t::string: AppendQuoted(out, j.get_ref<const std::string&>()); break;
        case value_t::boolean: out += j.get<bool>() ? "true" : "false"; break;
        case value_t::number_integer: AppendInteger(out, j.get<std::int64_t>()); break;
        // Kept apart from the signed case so that values above INT64_MAX print correctly;
        // 18446744073709551615 read as signed would come out as -1.
        case value_t::number_unsigned: AppendInteger(out, j.get<std::uint64_t>()); break;
        case value_t::number_float: AppendNumber(out, j.get<double>()); break;
        case value_t::binary:  // never made by the game's records
        case value_t::discarded:
        case value_t::null: out += "null"; break;
    }
}

std::string DumpJson(const ordered_json& j) {
    std::string out;
    AppendJson(out, j);
    return out;
}

// The range is checked while the value is still a double: 1e39 is refused instead of being
// narrowed.
std::optional<float> JsonFloat(const ordered_json& v) {
    auto d = JsonDouble(v);
    if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
}

// Accepts integers as well, so 3 reads as 3.0.
std::optional<double> JsonDouble(const ordered_json& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<std::int64_t> JsonInteger(const ordered_json& v, std::int64_t lo, std::int64_t hi) {
    std::int64_t n = 0;
    // The type test refuses 3.0, which FitsInt64 on its own would accept.
    if (!v.is_number_integer() || !json_detail::FitsInt64(v, lo, hi, n)) return std::nullopt;
    return n;
}

bool ExpectObject(const ordered_json& j, std::string_view context) {
    if (j.is_object()) return true;
    Log::Error(std::string(context) + ": expected an object, found " + j.type_name());
    return false;
}

namespace json_detail {

// Numbers are shown with their value, other types by name alone: "expected boolean, found integer
// 3" but "expected number, found string".
void ThrowType(const ordered_json& v, const char* expected) {
    throw JsonTypeError(std::string("expected ") + expected + ", found " +
                        (v.is_number() ? (v.is_number_integer() ? "integer " : "number ") + v.dump() : v.type_name()));
}

bool FitsInt64(const ordered_json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) return false;
        out = i;
        return true;
    }
    if (v.is_number_float()) {
        // A whole number written as 3.0 is still that integer.
        double d = v.get<double>();
        // NaN fails the first test because it does not equal itself. The upper bound is 2^63,
        // written as the negated INT64_MIN because INT64_MAX has no exact double and would round
        // up to 2^63. The cast below is undefined outside the 64-bit range, so this has to come
        // first.
        if (!(d == std::floor(d)) || d < static_cast<double>(lo) || d >= -static_cast<double>(INT64_MIN)) return false;
        auto i = static_cast<std::int64_t>(d);
        // Compared again as integers, where both limits are exact.
        if (i < lo || i > hi) return false;
        out = i;
        return true;
    }
    return false;
}

void LogKeyError(std::string_view context, std::string_view key, const char* what) {
    Log::Error(std::string(context) + ": key \"" + std::string(key) + "\": " + what);
}

}  // namespace json_detail

namespace {

// An absent key leaves out unchanged. A wrong type is rethrown with the field's name in front, as
// in: field "x": expected number, found string.
void ReadFloatField(const ordered_json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        ReadJsonValue(*it, out);
    } catch (const JsonTypeError& e) {
        throw JsonTypeError(std::string("field \"") + key + "\": " + e.what());
    }
}

// N is deduced from both arrays, so a call with different numbers of keys and fields does not
// compile. Keys and fields pair up by position, so they must be listed in the same order.
template <std::size_t N>
void ReadFloatFields(const ordered_json& j, const char* const (&keys)[N], float* const (&fields)[N]) {
    if (!j.is_object()) json_detail::ThrowType(j, "object");
    // Read into copies so a bad field leaves the whole value as it was.
    float values[N];
    // Starting from the current values is what keeps absent fields: {"x": 1} read into (5, 6, 7)
    // gives (1, 6, 7).
    for (std::size_t i = 0; i < N; ++i) values[i] = *fields[i];
    for (std::size_t i = 0; i < N; ++i) ReadFloatField(j, keys[i], values[i]);
    // Reached only when no field threw.
    for (std::size_t i = 0; i < N; ++i) *fields[i] = values[i];
}

}  // namespace

// The nested braces make an object whose keys keep this order. Each float is stored as its exact
// double, which AppendNumber later prints in the short float form.
void to_json(ordered_json& j, const Vector2& v) { j = ordered_json{{"x", v.x}, {"y", v.y}}; }
void to_json(ordered_json& j, const Vector3& v) { j = ordered_json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
void to_json(ordered_json& j, const Vector4& v) {
    j = ordered_json{{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}};
}
void to_json(ordered_json& j, const Quaternion& q) {
    j = ordered_json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
}
void to_json(ordered_json& j, const Color& c) { j = ordered_json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
void to_json(ordered_json& j, const Rect& r) {
    j = ordered_json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

// Fields are looked up by name, so their order in the record does not matter and unknown keys are
// ignored. The names must match those written by to_json above, or a saved value would silently
// read back as absent.
void from_json(const ordered_json& j, Vector2& v) { ReadFloatFields(j, {"x", "y"}, {&v.x, &v.y}); }
void from_json(const ordered_json& j, Vector3& v) { ReadFloatFields(j, {"x", "y", "z"}, {&v.x, &v.y, &v.z}); }
void from_json(const ordered_json& j, Vector4& v) {
    ReadFloatFields(j, {"x", "y", "z", "w"}, {&v.x, &v.y, &v.z, &v.w});
}
void from_json(const ordered_json& j, Quaternion& q) {
    ReadFloatFields(j, {"x", "y", "z", "w"}, {&q.x, &q.y, &q.z, &q.w});
}
void from_json(const ordered_json& j, Color& c) { ReadFloatFields(j, {"r", "g", "b", "a"}, {&c.r, &c.g, &c.b, &c.a}); }
void from_json(const ordered_json& j, Rect& r) {
    ReadFloatFields(j, {"x", "y", "width", "height"}, {&r.x, &r.y, &r.width, &r.height});
}

}  // namespace engine
