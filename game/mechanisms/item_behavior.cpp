#include "game/mechanisms/item_behavior.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"

namespace tavlin {

void ItemBehavior::PickedUp(engine::GameObject* g, bool anim, bool forcedTurn, bool turnRight, float pickDelay,
                            bool doAction) {
    (void)anim, (void)forcedTurn, (void)turnRight, (void)pickDelay, (void)doAction;
    if (pickable && g) {
        owner = g;
        gameObject()->SetLayer(g->layer());
        if (auto* body = GetComponent<engine::Rigidbody2D>()) {
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            body->SetVelocity({0, 0});
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        }
        if (myBox) myBox->SetEnabled(false);
        transform()->SetParent(g->transform(), true);
        for (auto* sr : gameObject()->GetComponents<engine::SpriteRenderer>()) sr->SetEnabled(false);
    }
    for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
}

}  // namespace tavlin
