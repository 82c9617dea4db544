/*
 * Turns the object by speed times the frame's delta time; multiplying on the right makes the axis
 * count in the object's own, already turned space.
 */
#include "engine/animation/rotator.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/object/transform.h"

namespace engine {

void Rotator::Update() {
    if (!std::isfinite(speed) || axis.sqrMagnitude() == 0) return;
    const float degrees = speed * Time::deltaTime();
    if (degrees == 0) return;
    Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * Quaternion::AngleAxis(degrees, axis));
}

}  // namespace engine
