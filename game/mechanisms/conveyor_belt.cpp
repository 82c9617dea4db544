/*
 * Shifts its riders sideways by writing their positions in each fixed step. Trigger contacts keep
 * standingOn up to date: a staying collider with a listed tag is handed to StandingAdd, a leaving
 * one to StandingRemove. FixedUpdate clears out dead references before it uses the list.
 */
#include "game/mechanisms/conveyor_belt.h"

#include "engine/core/time.h"
#include "engine/math/vector3.h"
#include "game/mechanisms/standing_list.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void ConveyorBelt::Awake() { standingOn.reserve(16); }

bool ConveyorBelt::Carries(const engine::GameObject* o) const {
    for (const auto& t : tags)
        if (o->CompareTag(t)) return true;
    return false;
}

void ConveyorBelt::FixedUpdate() {
    if (!ReadinessGate::gameplayReady()) return;
    // Riders destroyed on the belt go first, from the end so the indices stay valid.
    for (size_t i = standingOn.size(); i-- > 0;)
        if (!standingOn[i]) standingOn.erase(standingOn.begin() + static_cast<std::ptrdiff_t>(i));
    const engine::Vector3 push{goRight ? speed : -speed, 0, 0};
    const float dt = engine::Time::fixedDeltaTime();
    // No null check is needed here, because the loop above has just erased the empty references.
    for (const auto& r : standingOn) {
        engine::Transform* t = r->transform();
        const engine::Vector3 at = t->position();
        // The step fraction scales the push: speed 3 and a step of 0.02 s move a rider 0.06 units.
        t->SetPosition(engine::Vector3::LerpUnclamped(at, at + push, dt));
    }
}

void ConveyorBelt::OnTriggerStay2D(engine::Collider2D* other) {
    if (other && Carries(other->gameObject())) StandingAdd(standingOn, other);
}

void ConveyorBelt::OnTriggerExit2D(engine::Collider2D* other) { StandingRemove(standingOn, other); }

}  // namespace tavlin
