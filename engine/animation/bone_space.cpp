/*
 * Converts poses both ways between scene transforms and bones, going through the skeleton object's
 * local space. Writing to a bone needs one more step, from skeleton space into the space of the
 * bone's parent, which ToParentSpace does.
 */
#include "engine/animation/bone_space.h"

#include <cmath>

#include "engine/animation/skeleton.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"

namespace engine {

void PlaceOnBone(const Transform& skeletonObject, const Bone& bone, Transform& target, bool position, bool rotation,
                 bool keepZ) {
    if (position) {
        Vector3 p = skeletonObject.TransformPoint({bone.worldX, bone.worldY, 0});
        // Read before SetPosition, while the target still has its own z.
        if (keepZ) p.z = target.position().z;
        target.SetPosition(p);
    }
    if (rotation) target.SetRotation(skeletonObject.rotation() * Quaternion::Euler(0, 0, bone.worldRotation()));
}

Vector2 ToParentSpace(const Skeleton& skeleton, const Bone& bone, Vector2 point) {
    if (const Bone* parent = bone.parent()) return parent->WorldToLocal(point);
    // A zero scale counts as 1, which avoids dividing by zero.
    float sx = skeleton.ScaleX != 0 ? skeleton.ScaleX : 1.f;
    float sy = skeleton.ScaleY != 0 ? skeleton.ScaleY : 1.f;
    return {(point.x - skeleton.x) / sx, (point.y - skeleton.y) / sy};
}

void SetBoneFromTransform(const Transform& skeletonObject, const Skeleton& skeleton, Bone& bone,
                          const Transform& source, bool position, bool rotation) {
    Vector3 at = skeletonObject.InverseTransformPoint(source.position());
    Vector2 p{at.x, at.y};
    // Needed for rotation alone as well, as the start of the direction measured below.
    Vector2 local = ToParentSpace(skeleton, bone, p);
    if (position) {
        bone.x = local.x;
        bone.y = local.y;
    }
    if (rotation) {
        // Through the source's x axis, so flips and scales up the chain come out right.
        Vector3 axis = skeletonObject.InverseTransformVector(source.right());
        // Both ends of the axis are converted as points, so the parent's offset cancels in the
        // subtraction.
        Vector2 tip = ToParentSpace(skeleton, bone, {p.x + axis.x, p.y + axis.y});
        bone.rotation = std::atan2(tip.y - local.y, tip.x - local.x) * Mathf::Rad2Deg;
    }
}

}  // namespace engine
