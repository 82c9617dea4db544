#include "game/scripting/collider_messenger.h"

namespace tavlin {

ColliderMessenger::ColliderMessenger() {
    // Each event starts with a handler that does nothing, so a raise never finds it empty.
    OnTriggerEntered.Subscribe([](engine::Collider2D*, ColliderMessenger*) {});
    OnTriggerStayed.Subscribe([](engine::Collider2D*, ColliderMessenger*) {});
    OnTriggerExited.Subscribe([](engine::Collider2D*, ColliderMessenger*) {});
    OnCollisionEntered.Subscribe([](const engine::Collision2D&, ColliderMessenger*) {});
    OnCollisionExited.Subscribe([](const engine::Collision2D&, ColliderMessenger*) {});
}

}  // namespace tavlin
