#pragma once
// Plain vector records for save data. A 2D record becomes a 3D vector with z = 0, a 3D record a
// 2D vector without its z. Text form "[x, y]" / "[x, y, z]"; JSON {x, y(, z)}.
#include <string>

#include "engine/io/json.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace tavlin {

struct SerializableVector2 {
    float x = 0;
    float y = 0;

    SerializableVector2() = default;
    SerializableVector2(float rX, float rY) : x(rX), y(rY) {}
    SerializableVector2(engine::Vector2 v) : x(v.x), y(v.y) {}
    SerializableVector2(engine::Vector3 v) : x(v.x), y(v.y) {}

    operator engine::Vector2() const { return {x, y}; }
    operator engine::Vector3() const { return {x, y, 0}; }
    std::string ToString() const;
    bool operator==(const SerializableVector2&) const = default;
};

struct SerializableVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    SerializableVector3() = default;
    SerializableVector3(float rX, float rY, float rZ) : x(rX), y(rY), z(rZ) {}
    SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    SerializableVector3(engine::Vector2 v) : x(v.x), y(v.y) {}

    operator engine::Vector3() const { return {x, y, z}; }
    operator engine::Vector2() const { return {x, y}; }
    std::string ToString() const;
    bool operator==(const SerializableVector3&) const = default;
};

void to_json(engine::ordered_json& j, const SerializableVector2& v);
void to_json(engine::ordered_json& j, const SerializableVector3& v);
// Absent components keep their values; a non-object or a non-number throws engine::JsonTypeError.
void from_json(const engine::ordered_json& j, SerializableVector2& v);
void from_json(const engine::ordered_json& j, SerializableVector3& v);

}  // namespace tavlin
