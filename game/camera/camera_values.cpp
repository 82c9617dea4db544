/*
 * Fills, shifts and blends sets of camera values, working on plain numbers with no link to a
 * scene. InterpolateValues is what a CameraAgent calls to get the values between two path points.
 */
#include "game/camera/camera_values.h"

#include "engine/math/mathf.h"

namespace tavlin {

void CameraValues::SetToTestValues() {
    raceMaxMargins = 0;
    racePlayer = false;
    moveMargins = 0.25f;
    dampTime = 0.65f;
    maxSpeed = 16;
    horizontalOffset = 0.5f;
    raceAcceleration = 0.33f;
    verticalOffset = 0.5f;
    distanceFromTarget = 10;
    orthoSize = 5;
}

// With offset 0, direction 1, time 0.5 and acceleration 0.33 the offset becomes -0.165, or -0.1 if
// raceMaxMargins is 0.1. A raceMaxMargins of 0 forces the offset to 0.
void CameraValues::ApplyRacingInDirection(float direction, float time) {
    direction = engine::Mathf::Clamp(direction, -1.f, 1.f);
    horizontalOffset =
        engine::Mathf::Clamp(horizontalOffset - direction * time * raceAcceleration, -raceMaxMargins, raceMaxMargins);
}

const CameraValues& CameraValues::InterpolateValues(const CameraValues& f, const CameraValues* s, float i,
                                                    CameraValues& out) {
    // out is left unwritten here, so callers must use the returned reference.
    if (!s) return f;
    using engine::Mathf;
    out.moveMargins = Mathf::Lerp(f.moveMargins, s->moveMargins, i);
    out.dampTime = Mathf::Lerp(f.dampTime, s->dampTime, i);
    out.maxSpeed = Mathf::Lerp(f.maxSpeed, s->maxSpeed, i);
    out.horizontalOffset = Mathf::Lerp(f.horizontalOffset, s->horizontalOffset, i);
    out.raceMaxMargins = Mathf::Lerp(f.raceMaxMargins, s->raceMaxMargins, i);
    // A flag cannot be blended, so the second point's holds over the whole segment, even at i = 0.
    out.racePlayer = s->racePlayer;
    out.raceAcceleration = Mathf::Lerp(f.raceAcceleration, s->raceAcceleration, i);
    out.verticalOffset = Mathf::Lerp(f.verticalOffset, s->verticalOffset, i);
    out.distanceFromTarget = Mathf::Lerp(f.distanceFromTarget, s->distanceFromTarget, i);
    out.orthoSize = Mathf::Lerp(f.orthoSize, s->orthoSize, i);
    return out;
}

}  // namespace tavlin
