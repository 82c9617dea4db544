#pragma once
// A 2D affine map (x, y) -> (a x + c y + tx, b x + d y + ty): how a UI rect's local space
// sits in its canvas.
#include "engine/math/vector2.h"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Rotation by degrees (counter-clockwise), then scale first: T * R * S.
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s);

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    // Identity when singular (a zero scale): such a rect has no area to hit anyway.
    Affine2 Inverse() const;
};

}  // namespace engine
