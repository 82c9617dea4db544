/*
 * Gives the plain vector records their bracketed text and their JSON form. Writing starts from a
 * fresh object, while reading goes component by component through ReadComponent and overwrites
 * just the keys it finds.
 */
#include "game/save/serializable_vector.h"

#include <charconv>

namespace tavlin {
namespace {

// Shortest text that reads back to the same float ("1.5", "2", "-0.25").
void AppendFloat(std::string& out, float f) {
    // The shortest form of a float takes far fewer than 32 characters, so the error code is not
    // checked. to_chars writes no terminating zero, hence the append up to res.ptr.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    out.append(buf, res.ptr);
}

// The values 1.5 and 2 give "[1.5, 2]".
std::string Bracketed(std::initializer_list<float> values) {
    std::string out = "[";
    bool first = true;
    for (float v : values) {
        if (!first) out += ", ";
        first = false;
        AppendFloat(out, v);
    }
    out += "]";
    return out;
}

void ReadComponent(const engine::ordered_json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    engine::ReadJsonValue(*it, out);
}

}  // namespace

std::string SerializableVector2::ToString() const { return Bracketed({x, y}); }
std::string SerializableVector3::ToString() const { return Bracketed({x, y, z}); }

void to_json(engine::ordered_json& j, const SerializableVector2& v) {
    j = engine::ordered_json::object();
    j["x"] = v.x;
    j["y"] = v.y;
}

void to_json(engine::ordered_json& j, const SerializableVector3& v) {
    j = engine::ordered_json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
}

// Reads in place, so x may already be changed when y throws; ReadRecordText guards against this by
// reading into a copy.
void from_json(const engine::ordered_json& j, SerializableVector2& v) {
    if (!j.is_object()) throw engine::JsonTypeError("expected an object {x, y}");
    ReadComponent(j, "x", v.x);
    ReadComponent(j, "y", v.y);
}

void from_json(const engine::ordered_json& j, SerializableVector3& v) {
    if (!j.is_object()) throw engine::JsonTypeError("expected an object {x, y, z}");
    ReadComponent(j, "x", v.x);
    ReadComponent(j, "y", v.y);
    ReadComponent(j, "z", v.z);
}

}  // namespace tavlin
