#pragma once
// Touchable level objects under a screen point: a ray from the main camera (none: nothing is
// touched) against the 3D colliders on the touchable layers 24 and 25, triggers
// ignored. Down starts a hold sender's hold, Hold advances it, Up is the tap.
#include "engine/math/vector2.h"

namespace engine {
class Camera;
}

namespace tavlin {

enum class TouchObjectPhase { Down, Hold, Up };

inline constexpr int kTouchableLayerA = 24;
inline constexpr int kTouchableLayerB = 25;

// The camera whose ray finds touchable objects (the main camera); null when there is none.
engine::Camera* TouchRayCamera();
void SendTouchToObjects(engine::Vector2 screenPoint, TouchObjectPhase phase);

}  // namespace tavlin
