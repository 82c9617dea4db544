/*
 * Turns the riders' positions into the speed of a hinge motor. The trigger callbacks keep
 * standingOn current and parent riders to the see-saw, and Update feeds Weight into the joint each
 * frame once gameplay is ready.
 */
#include "game/mechanisms/moving_see_saw.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/polygon_collider_2d.h"
#include "game/mechanisms/standing_list.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void MovingSeeSaw::Start() {
    standingOn.reserve(8);
    joint_ = GetComponent<engine::HingeJoint2D>();
    // Copying the joint's motor keeps its other settings when Update overwrites the speed.
    if (joint_) motor = joint_->motor();
    auto* polygon = GetComponentInChildren<engine::PolygonCollider2D>();
    plank_ = polygon ? polygon->transform() : transform();
}

// Sums distances to the plank, negative for riders left of this object. One rider 3 to the left
// and one 5 to the right give 2; an empty plank gives 0.
float MovingSeeSaw::Weight() const {
    const engine::Vector3 own = transform()->position();
    const engine::Vector3 plank = plank_ ? plank_->position() : own;
    float sum = 0;
    for (const auto& r : standingOn) {
        const engine::GameObject* o = r.get();
        if (!o) continue;
        const engine::Vector3 at = o->transform()->position();
        const float d = engine::Vector3::Distance(at, plank);
        sum += at.x < own.x ? -d : d;
    }
    return sum;
}

void MovingSeeSaw::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    motor.motorSpeed = Weight();
    if (joint_) joint_->SetMotor(motor);
}

void MovingSeeSaw::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !StandingHasTag(other->gameObject(), {"Player", "ClimbableChest"})) return;
    if (StandingAdd(standingOn, other)) other->gameObject()->transform()->SetParent(transform());
}

void MovingSeeSaw::OnTriggerExit2D(engine::Collider2D* other) {
    if (!StandingRemove(standingOn, other)) return;
    engine::Transform* t = other->gameObject()->transform();
    t->SetParent(nullptr);
    // Clears the tilt picked up as a child of the see-saw.
    t->SetRotation(engine::Quaternion::identity());
}

}  // namespace tavlin
