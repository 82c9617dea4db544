#pragma once
// A 3D affine map as three basis columns and an origin: p' = x * p.x + y * p.y + z * p.z + t.
// Composed world transforms are kept in this form so that placing a point or a box costs a few
// multiply-adds, with no quaternion rotation per point.
#include <cmath>

#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

struct AffineMap {
    Vector3 x{1, 0, 0};
    Vector3 y{0, 1, 0};
    Vector3 z{0, 0, 1};
    Vector3 t;

    // Translation, then rotation, then scale applied to the point first (a transform's local map).
    static AffineMap TRS(Vector3 position, const Quaternion& q, Vector3 scale) {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        AffineMap m;
        m.x = Vector3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)} * scale.x;
        m.y = Vector3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)} * scale.y;
        m.z = Vector3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)} * scale.z;
        m.t = position;
        return m;
    }

    Vector3 Apply(Vector3 p) const { return x * p.x + y * p.y + z * p.z + t; }
    Vector3 ApplyVector(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }

    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    AffineMap operator*(const AffineMap& inner) const {
        AffineMap m;
        m.x = ApplyVector(inner.x);
        m.y = ApplyVector(inner.y);
        m.z = ApplyVector(inner.z);
        m.t = Apply(inner.t);
        return m;
    }

    // The axis-aligned box around the mapped box (the box around its 8 mapped corners).
    Bounds Apply(const Bounds& b) const {
        Bounds out;
        out.center = Apply(b.center);
        const Vector3 e = b.extents;
        out.extents = {std::fabs(x.x) * e.x + std::fabs(y.x) * e.y + std::fabs(z.x) * e.z,
                       std::fabs(x.y) * e.x + std::fabs(y.y) * e.y + std::fabs(z.y) * e.z,
                       std::fabs(x.z) * e.x + std::fabs(y.z) * e.y + std::fabs(z.z) * e.z};
        return out;
    }
};

}  // namespace engine
