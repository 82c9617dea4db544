/*
 * Wraps a bone's angle into one turn and limits it, from a hook that runs inside the skeleton's
 * update. Update and OnEnable only keep the link bound.
 */
#include "engine/animation/bone_rotation_clamp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/skeleton_animation.h"
#include "engine/object/game_object.h"

namespace engine {

float BoneRotationClamp::Clamp(float degrees, float lo, float hi) {
    if (lo > hi) std::swap(lo, hi);
    float a = std::fmod(degrees, 360.f);
    // 270 becomes -90, and -180 becomes 180.
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return std::clamp(a, lo, hi);
}

void BoneRotationClamp::Awake() {
    // Set before Initialize, since the link registers a hook only while binding.
    link_.SetHook([this](Skeleton&, Bone& bone) {
        if (isActiveAndEnabled()) bone.rotation = Clamp(bone.rotation, min, max);
    });
    Initialize();
}

void BoneRotationClamp::Initialize() {
    link_.Unbind();
    Bind();
}

void BoneRotationClamp::Bind() {
    link_.Bind(GetComponentInParent<SkeletonAnimation>(), boneName, "BoneRotationClamp", *this);
}

}  // namespace engine
