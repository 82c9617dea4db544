#pragma once
// Moving poses between skeleton bones and scene transforms. A skeleton is drawn in its
// object's local space, so the skeleton object's transform takes skeleton space to the world.
#include "engine/math/vector2.h"

namespace engine {

class Bone;
class Skeleton;
class Transform;

// Puts the target on the bone's world position and/or rotation; keepZ leaves its world z.
void PlaceOnBone(const Transform& skeletonObject, const Bone& bone, Transform& target, bool position, bool rotation,
                 bool keepZ);

// Writes the source's world position and/or rotation into the bone's local values, in its
// parent's space as that parent stands now.
void SetBoneFromTransform(const Transform& skeletonObject, const Skeleton& skeleton, Bone& bone,
                          const Transform& source, bool position, bool rotation);

// A skeleton-space point in the bone's parent space (the skeleton's origin and flips for the root).
Vector2 ToParentSpace(const Skeleton& skeleton, const Bone& bone, Vector2 point);

}  // namespace engine
