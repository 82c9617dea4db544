/*
 * Keeps one bone of a skeleton turned through a hook that runs on the skeleton's updates.
 * Switching on installs the hook; DoAim and ResetRotation just store an angle, which the hook
 * reads the next time it runs.
 */
#include "game/mechanisms/sling_aim.h"

#include <cmath>
#include <numbers>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

void SlingAim::Awake() {
    owner = GetComponentInParent<CharacterControler>();
    skeleton_ = GetComponentInParent<engine::SkeletonAnimation>();
    if (!skeleton_ && owner) skeleton_ = owner->GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void SlingAim::OnDestroy() { active(false); }

void SlingAim::active(bool on) {
    _active = on;
    engine::SkeletonAnimation* anim = skeleton_.get();
    engine::Skeleton* skeleton = anim ? anim->skeleton() : nullptr;
    if (!skeleton) return;
    // A zero hook_ means none is installed, so repeated calls add no second one. The hook captures
    // this, which is why OnDestroy has to switch it off.
    if (on && !hook_) {
        hook_ = skeleton->AddUpdateHook([this](engine::Skeleton& s) {
            for (engine::Bone& bone : s.bones())
                if (bone.name() == boneName) bone.rotation = rotation_;
        });
    } else if (!on && hook_) {
        skeleton->RemoveUpdateHook(hook_);
        hook_ = 0;
    }
}

float SlingAim::AimAngle(float x, float y, bool facingRight) {
    // Level forward gives 0 on either side: facing right, (1, 0) is 90 * -1 + 90; facing left,
    // (-1, 0) is -90 + 90. Straight up gives 90.
    const float angle = std::atan2(x, y) * 180.f / std::numbers::pi_v<float>;
    return angle * (facingRight ? -1.f : 1.f) + 90;
}

void SlingAim::DoAim() {
    what = transform()->position();
    engine::Vector3 d = position - what;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A target at the arm's own position yields a zero direction instead of a division by zero.
    fromTo = len > 0 ? engine::Vector3{d.x / len, d.y / len, d.z / len} : engine::Vector3{};
    const bool right = !owner || !owner->movement || owner->movement->isGoingRight();
    hg = AimAngle(fromTo.x, fromTo.y, right);
    rotation_ = hg;
}

void SlingAim::ResetRotation(float angle) { rotation_ = angle; }

}  // namespace tavlin
