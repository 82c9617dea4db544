#pragma once
// ColliderMessenger: re-publishes the 2D contacts of the collider on its own object as five
// events of its own, so a mechanism can react to the contacts of a part of it (magnets, the
// pipes of the scroller duel, the laser cannon, the balance scale). The events reach only the
// subscribers of this messenger; the sender lets one handler serve several messengers.
#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"

namespace tavlin {

class ColliderMessenger : public engine::Behaviour {
public:
    using TriggerEvent = engine::Event<engine::Collider2D*, ColliderMessenger*>;
    using CollisionEvent = engine::Event<const engine::Collision2D&, ColliderMessenger*>;

    TriggerEvent OnTriggerEntered;     // trigger contact begins
    TriggerEvent OnTriggerStayed;      // trigger contact goes on (every physics step)
    TriggerEvent OnTriggerExited;      // trigger contact ends
    CollisionEvent OnCollisionEntered; // collision begins
    CollisionEvent OnCollisionExited;  // collision ends

    ColliderMessenger();

    void OnTriggerEnter2D(engine::Collider2D* other) override { OnTriggerEntered.Raise(other, this); }
    void OnTriggerStay2D(engine::Collider2D* other) override { OnTriggerStayed.Raise(other, this); }
    void OnTriggerExit2D(engine::Collider2D* other) override { OnTriggerExited.Raise(other, this); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override { OnCollisionEntered.Raise(collision, this); }
    void OnCollisionExit2D(const engine::Collision2D& collision) override { OnCollisionExited.Raise(collision, this); }
};

}  // namespace tavlin
