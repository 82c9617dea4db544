#pragma once
// 4 x 4 matrices acting on column vectors (p' = M * p), stored column by column.
// Projections follow the OpenGL convention: the camera looks down -z and clip-space z runs
// from -1 (near) to 1 (far).
#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
        return r;
    }

    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(Vector3 s);
    // Scale first, then rotation, then translation.
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
    // Vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Placed at from, looking at to: maps +z to the direction (an object's transform, not a view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    void SetColumn(int c, Vector4 v);
    void SetRow(int r, Vector4 v);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    constexpr bool operator==(const Matrix4x4&) const = default;

    // A point with the projective divide by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // A point through an affine matrix (the bottom row is taken as 0 0 0 1): faster.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // A direction: rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;

    float determinant() const;
    // The zero matrix when singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const { return *this == identity(); }
};

}  // namespace engine
