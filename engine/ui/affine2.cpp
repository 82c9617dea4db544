/*
 * Builds and inverts 2D affine maps; (a, b) holds the image of the x axis and (c, d) that of the y
 * axis.
 */
#include "engine/ui/affine2.h"

#include <cmath>

namespace engine {

Affine2 Affine2::TRS(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * 3.14159265358979f / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Affine2::Inverse() const {
    float det = determinant();
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // Undoes the translation after the linear part: scale 2 with tx 6 inverts to scale 0.5 with tx
    // -3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
