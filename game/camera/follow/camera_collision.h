#pragma once
// The view's four corners, from which the collider boundaries cast their rays, and which of
// those corners rest against a boundary, across the vertical (V) or the horizontal (H) axis.
#include "engine/math/vector3.h"

namespace tavlin {

struct RaycastOrigins {
    engine::Vector3 TopRight, TopLeft, BottomRight, BottomLeft;
};

struct CameraCollisionState {
    bool VTopLeft = false, HTopLeft = false;
    bool VTopRight = false, HTopRight = false;
    bool VBottomLeft = false, HBottomLeft = false;
    bool VBottomRight = false, HBottomRight = false;
};

}  // namespace tavlin
