/*
 * Turns trigger contacts into the speed of a hinge motor. Enter and exit contacts keep the list of
 * standers, and each physics step, while gameplay is ready, sums their pulls about the pivot and
 * hands the joint a fresh speed.
 */
#include "game/mechanisms/see_saw.h"

#include "engine/core/time.h"
#include "engine/math/vector3.h"
#include "game/mechanisms/standing_list.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void SeeSaw::Start() {
    standingOn.reserve(8);
    joint_ = GetComponent<engine::HingeJoint2D>();
    if (joint_) motor = joint_->motor();
}

float SeeSaw::Weight() const {
    const engine::Vector3 pivot = transform()->position();
    float sum = 0;
    for (const auto& r : standingOn) {
        const engine::GameObject* o = r.get();
        if (!o) continue;
        const engine::Vector3 at = o->transform()->position();
        const float d = engine::Vector3::Distance(at, pivot);
        const float w = o->CompareTag("Enemy") ? 5.0f : 2.0f;
        // The side gives the sign and the full distance the lever: an enemy 2 units to the left
        // gives -10, a child 3 units to the right +6, so the sum is -4.
        sum += at.x < pivot.x ? -w * d : w * d;
    }
    return sum;
}

void SeeSaw::FixedUpdate() {
    if (!ReadinessGate::gameplayReady()) return;
    float speed = Weight();
    // The list decides this, not the sum, so standers in perfect balance still restart the count.
    if (standingOn.empty()) {
        currentTime += engine::Time::deltaTime();
        speed = currentTime > timeToNobody ? nobodySpeed : 0;
    } else {
        currentTime = 0;
    }
    motor.motorSpeed = speed;
    if (joint_) joint_->SetMotor(motor);
}

void SeeSaw::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && StandingHasTag(other->gameObject(), {"Player", "ClimbableChest", "Enemy"})) StandingAdd(standingOn, other);
}

void SeeSaw::OnTriggerExit2D(engine::Collider2D* other) { StandingRemove(standingOn, other); }

}  // namespace tavlin
