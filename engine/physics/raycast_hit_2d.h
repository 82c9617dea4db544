#pragma once
// One hit of a 2D ray or line cast. Empty (false) when nothing was hit. Pointers are valid for
// the current frame; keep a Ref to hold on to an object.
#include "engine/math/vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;        // world point where the ray meets the collider (the origin when it starts inside)
    Vector2 normal;       // surface normal there (the reverse of the ray when it starts inside)
    float distance = 0;   // from the origin to the point
    float fraction = 0;   // distance / length of the cast

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
