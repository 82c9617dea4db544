/*
 * Builds and applies 4 x 4 transforms for column vectors, with the elements stored column by
 * column, so the translation sits in m[12] to m[14]. The factories make single transforms, and the
 * matrix product chains them with the right-hand one acting first. Points and directions go
 * through separate multiply methods, which differ in whether they use the translation and the
 * bottom row. The determinant and the inverse both start from the same set of 2 x 2 minors.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.f;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r = identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float n = x * x + y * y + z * z + w * w;
    // Dividing by the squared length gives a pure rotation even when q isn't of unit length. A
    // zero quaternion gives s = 0 and so the identity.
    float s = n > 0 ? 2.f / n : 0;
    Matrix4x4 r = identity();
    r(0, 0) = 1 - s * (y * y + z * z);
    r(0, 1) = s * (x * y - w * z);
    r(0, 2) = s * (x * z + w * y);
    r(1, 0) = s * (x * y + w * z);
    r(1, 1) = 1 - s * (x * x + z * z);
    r(1, 2) = s * (y * z - w * x);
    r(2, 0) = s * (x * z - w * y);
    r(2, 1) = s * (y * z + w * x);
    r(2, 2) = 1 - s * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    // Only the diagonal is written, so the default constructor must leave the other elements at
    // zero.
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    r.m[15] = 1;
    return r;
}

// Equals Translate(t) * Rotate(q) * Scale(s) without the two products: scaling the columns of the
// rotation makes the scale act on the point first, along its own axes.
Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// The camera looks down -z and depth maps to -1..1. With zNear 1 and zFar 3, r(2, 2) is -2 and
// r(2, 3) is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. fovDeg is the full vertical
// angle; aspect must not be 0 and the two planes must differ.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    float f = 1.f / std::tan(fovDeg * kDeg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.f * zFar * zNear / depth;
    // Puts -z into w, so the later division by w shrinks distant things.
    r(3, 2) = -1;
    return r;
}

// Maps the box to -1..1 on each axis, with z = -zNear going to -1 and z = -zFar to 1; w stays 1.
// With left 0 and right 800, x = 400 lands on 0. Opposite sides must not coincide, as their
// differences are divisors.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r(0, 0) = 2.f / (right - left);
    r(1, 1) = 2.f / (top - bottom);
    r(2, 2) = -2.f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// Places an object at from, turned towards to. This is the object's own transform; a view matrix
// for an eye there would be its inverse.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    Matrix4x4 r = Rotate(Quaternion::LookRotation(to - from, up));
    r.m[12] = from.x;
    r.m[13] = from.y;
    r.m[14] = from.z;
    return r;
}

// c must be 0..3, as nothing checks it. Column 3 holds the translation.
void Matrix4x4::SetColumn(int c, Vector4 v) {
    m[c * 4] = v.x;
    m[c * 4 + 1] = v.y;
    m[c * 4 + 2] = v.z;
    m[c * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int r, Vector4 v) {
    m[r] = v.x;
    m[4 + r] = v.y;
    m[8 + r] = v.z;
    m[12 + r] = v.w;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // The result is built apart from both operands, so m = m * m works.
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, c);
            r(row, c) = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1);
    // A point with w = 0 has no finite image; the result is then the zero vector.
    float w = r.w != 0 ? 1.f / r.w : 0;
    return {r.x * w, r.y * w, r.z * w};
}

// Skips the bottom row and the division by w, so it matches MultiplyPoint where that row is 0, 0,
// 0, 1, but not for a perspective matrix.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// For directions and offsets: the translation is left out, while rotation and scale still apply.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

namespace {
// The 2 x 2 minors of the lower and upper halves, shared by the determinant and the inverse.
struct Minors {
    // s comes from rows 0 and 1, c from rows 2 and 3. The index names the column pair in the order
    // 01, 02, 03, 12, 13, 23.
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
};

Minors ComputeMinors(const Matrix4x4& a) {
    auto e = [&](int r, int c) { return a(r, c); };
    Minors n;
    n.s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return n;
}

// Laplace expansion over the two halves: each s is multiplied by the c of the two other columns,
// which is why the indices add up to 5. For Scale({2, 3, 4}) s0 is 6 and c5 is 4, and the other
// products vanish, giving 24.
float Determinant(const Minors& n) {
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}
}  // namespace

float Matrix4x4::determinant() const { return Determinant(ComputeMinors(*this)); }

Matrix4x4 Matrix4x4::inverse() const {
    Minors n = ComputeMinors(*this);
    float det = Determinant(n);
    // A singular matrix, or one whose determinant overflows or is NaN, gives the zero matrix;
    // callers that need to know must test for it.
    if (det == 0 || !std::isfinite(det)) return zero();
    float inv = 1.f / det;
    auto e = [&](int r, int c) { return (*this)(r, c); };
    Matrix4x4 r;
    // The adjugate divided by the determinant. Columns 0 and 1 of the result use the c minors,
    // columns 2 and 3 the s minors. For Scale({2, 3, 4}) this element is 3 * 4 / 24 = 0.5.
    r(0, 0) = (e(1, 1) * n.c5 - e(1, 2) * n.c4 + e(1, 3) * n.c3) * inv;
    r(0, 1) = (-e(0, 1) * n.c5 + e(0, 2) * n.c4 - e(0, 3) * n.c3) * inv;
    r(0, 2) = (e(3, 1) * n.s5 - e(3, 2) * n.s4 + e(3, 3) * n.s3) * inv;
    r(0, 3) = (-e(2, 1) * n.s5 + e(2, 2) * n.s4 - e(2, 3) * n.s3) * inv;
    r(1, 0) = (-e(1, 0) * n.c5 + e(1, 2) * n.c2 - e(1, 3) * n.c1) * inv;
    r(1, 1) = (e(0, 0) * n.c5 - e(0, 2) * n.c2 + e(0, 3) * n.c1) * inv;
    r(1, 2) = (-e(3, 0) * n.s5 + e(3, 2) * n.s2 - e(3, 3) * n.s1) * inv;
    r(1, 3) = (e(2, 0) * n.s5 - e(2, 2) * n.s2 + e(2, 3) * n.s1) * inv;
    r(2, 0) = (e(1, 0) * n.c4 - e(1, 1) * n.c2 + e(1, 3) * n.c0) * inv;
    r(2, 1) = (-e(0, 0) * n.c4 + e(0, 1) * n.c2 - e(0, 3) * n.c0) * inv;
    r(2, 2) = (e(3, 0) * n.s4 - e(3, 1) * n.s2 + e(3, 3) * n.s0) * inv;
    r(2, 3) = (-e(2, 0) * n.s4 + e(2, 1) * n.s2 - e(2, 3) * n.s0) * inv;
    r(3, 0) = (-e(1, 0) * n.c3 + e(1, 1) * n.c1 - e(1, 2) * n.c0) * inv;
    r(3, 1) = (e(0, 0) * n.c3 - e(0, 1) * n.c1 + e(0, 2) * n.c0) * inv;
    r(3, 2) = (-e(3, 0) * n.s3 + e(3, 1) * n.s1 - e(3, 2) * n.s0) * inv;
    r(3, 3) = (e(2, 0) * n.s3 - e(2, 1) * n.s1 + e(2, 2) * n.s0) * inv;
    return r;
}

// For a pure rotation this is also the inverse, without the division.
Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(c, row) = (*this)(row, c);
    return r;
}

}  // namespace engine
