#include "game/mechanisms/add_force.h"

#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/object/game_object.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

// The spin starts from the prop's own turn, read as an angle (not the quaternion's raw z).
void addForce::Start() { rotate = transform()->eulerAngles().z; }

void addForce::Fire() {
    fired = true;
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetVelocity({x, y});
    }
    SetEnabled(true);
}

void addForce::Update() {
    if (!ReadinessGate::gameplayReady() || !fired) return;
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->MoveRotation(rotate);
    rotate += rotation * engine::Time::deltaTime();
}

}  // namespace tavlin
