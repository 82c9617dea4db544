/*
 * Stores a rotation as four floats and builds one from angles, an axis or a facing direction, then
 * turns it back into Euler angles or applies it to a vector. A product a * b applies b first, then
 * a. Rotating a vector keeps its length only when the quaternion has unit length, so hand-built
 * values need normalized() first.
 */
#pragma once
#include "engine/math/vector3.h"

namespace engine {

// Rotations. Angles are degrees at every interface.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Rotation about z, then x, then y (degrees).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static float Dot(const Quaternion& a, const Quaternion& b);
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    // Compares components exactly, so q and -q differ here although they rotate alike.
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
