#pragma once
// Root motion: the translation an animation gives a root bone, taken out of the pose and
// handed to the owner to move the object instead.
#include "engine/animation/animation.h"
#include "engine/math/vector2.h"

namespace engine {

class Skeleton;
class TrackEntry;

// The bone's translation between two track times; whole passes of a looping animation add
// their full displacement, so a walk cycle keeps going forward across its wrap.
Vector2 RootMotionDelta(const Animation& animation, int bone, float fromTrackTime, float toTrackTime, bool loop);

struct RootMotion {
    int bone = 0;               // the bone whose translation moves the object
    bool useY = false;          // false keeps vertical motion in the pose
    Vector2 scale{1, 1};        // multiplies the delta (the owner's scale, a flip)

    // The delta of the entry's last update (trackLast to trackTime), scaled; y is 0 without useY.
    Vector2 Delta(const TrackEntry& entry) const;
    // Puts the bone's translation back to its setup values on the axes taken as motion
    // (x, and y with useY); call after Apply, before world transforms.
    void RemoveFromPose(Skeleton& skeleton) const;
};

}  // namespace engine
