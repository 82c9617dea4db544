/*
 * Turns trigger-enter and collision-enter callbacks into error log entries that carry the other
 * object's name and the current frame count.
 */
#include "game/debug/trigger_on_180_debugger.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"

namespace tavlin {

void TriggerOn180Debugger::OnTriggerEnter2D(engine::Collider2D* other) {
    // A null collider gives an empty name, so the contact is still logged with its frame number.
    std::string name = other ? other->name() : std::string();
    engine::Log::Error("Entering trigger by girl with " + name + "Time: " + std::to_string(engine::Time::frameCount()));
}

void TriggerOn180Debugger::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    std::string name = other ? other->name() : std::string();
    engine::Log::Error("Entering collision by girl with " + name +
                       "Time: " + std::to_string(engine::Time::frameCount()));
}

}  // namespace tavlin
