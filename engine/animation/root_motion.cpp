/*
 * Turns a bone's animated translation into a movement for the owner. A delta is the difference of
 * two positions on the unwrapped track time, and the pose is then reset on the same axes so the
 * movement does not show twice.
 */
#include "engine/animation/root_motion.h"

#include <cmath>

#include "engine/animation/skeleton.h"
#include "engine/animation/track_entry.h"

namespace engine {
namespace {

// Position along the unwrapped track time.
Vector2 Unwrapped(const Animation& a, int bone, float t, bool loop) {
    float d = a.duration;
    if (!loop || d <= 0) return a.TranslationAt(bone, t < d ? t : d);
    // With d = 2, t = 5 and 3 units of travel per pass, passes is 2, so the result is the position
    // at 1 plus 6.
    float passes = std::floor(t / d);
    Vector2 whole = a.TranslationAt(bone, d) - a.TranslationAt(bone, 0);
    return a.TranslationAt(bone, t - passes * d) + whole * passes;
}

}  // namespace

Vector2 RootMotionDelta(const Animation& animation, int bone, float from, float to, bool loop) {
    return Unwrapped(animation, bone, to, loop) - Unwrapped(animation, bone, from, loop);
}

Vector2 RootMotion::Delta(const TrackEntry& entry) const {
    Vector2 d = RootMotionDelta(entry.animation(), bone, entry.trackLast(), entry.trackTime, entry.loop);
    return {d.x * scale.x, useY ? d.y * scale.y : 0.f};
}

void RootMotion::RemoveFromPose(Skeleton& skeleton) const {
    if (bone < 0 || bone >= static_cast<int>(skeleton.bones().size())) return;
    Bone& b = skeleton.bones()[static_cast<size_t>(bone)];
    b.x = b.data().x;
    if (useY) b.y = b.data().y;
}

}  // namespace engine
