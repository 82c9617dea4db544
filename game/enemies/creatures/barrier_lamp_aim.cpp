/*
 * Turns a skeleton bone toward a child by recomputing the target angle hg on each active update.
 * targetChange switches the child and decides whether doAim sweeps nhg toward hg or applies hg at
 * once; both are plain degrees with no wrap-around.
 */
#include "game/enemies/creatures/barrier_lamp_aim.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "game/characters/character_controler.h"

namespace tavlin {

float BarrierLampAim::AimAngle(const CharacterControler* child) const {
    if (!child) return hg;
    const engine::Vector3 toward = child->transform()->position() - transform()->position();
    const engine::Vector2 d = toward.xy().normalized();
    // Angles grow counter-clockwise from a zero 30 degrees left of straight up: a child straight
    // above gives -30, one diagonally down-left gives 135 - 30 = 105, inside the window.
    return std::atan2(d.x, d.y) * -57.29578f - 30;
}

void BarrierLampAim::targetChange(CharacterControler* child) {
    oldTarget = target.get();
    target = child;
    // The sweep starts at the old angle, so this copy must be taken before hg is overwritten.
    nhg = hg;
    hg = AimAngle(child);
    zoom = active && oldTarget && std::fabs(nhg - hg) > 1;
}

void BarrierLampAim::Turn(float degrees) {
    if (engine::SkeletonUtilityBone* bone = myBone.get())
        bone->transform()->SetRotation(engine::Quaternion::Euler(0, 0, degrees));
}

void BarrierLampAim::doAim() {
    hg = AimAngle(target.get());
    if (zoom) {
        const float step = kSweepSpeed * engine::Time::deltaTime();
        const float left = hg - nhg;
        nhg += std::fabs(left) <= step ? left : (left > 0 ? step : -step);
        if (kWindowLow < nhg && nhg < kWindowHigh) Turn(nhg);
        if (std::fabs(nhg - hg) < 1) zoom = false;
    } else if (kWindowLow < hg && hg < kWindowHigh) {
        Turn(hg);
    }
}

void BarrierLampAim::DoUpdate() {
    engine::SkeletonUtilityBone* bone = myBone.get();
    if (!active) {
        if (bone) bone->SetEnabled(false);
        return;
    }
    if (bone) bone->SetEnabled(true);
    doAim();
}

}  // namespace tavlin
