/*
 * Runs one offset routine when a Player-tagged collider enters the zone and a second one with the
 * negated amount when it leaves. Both handlers go through `inside`, which holds a child object at
 * most once, so a repeated entry or an exit without an entry starts nothing.
 */
#include "game/camera/vertical_offset_change.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"
#include "game/actions/scale_order_actions.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"

namespace tavlin {

VerticalMovement* VerticalOffsetChange::GroundFollowerOf(engine::GameObject& child) {
    // The follower held by the child's controller wins; the search up the hierarchy is the
    // fallback and may yield null.
    if (auto* c = child.GetComponentInParent<CharacterControler>(); c && c->movement && c->movement->vertical)
        return c->movement->vertical.get();
    return child.GetComponentInParent<VerticalMovement>();
}

void VerticalOffsetChange::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    engine::GameObject* child = other->gameObject();
    if (std::find(inside.begin(), inside.end(), child) != inside.end()) return;
    inside.emplace_back(child);
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(GA_Vertical_Offset_Change::DoChange(GroundFollowerOf(*child), changeSpeed, changeAmount, false, false));
}

void VerticalOffsetChange::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    engine::GameObject* child = other->gameObject();
    auto it = std::find(inside.begin(), inside.end(), child);
    if (it == inside.end()) return;
    inside.erase(it);
    if (!gameObject()->activeInHierarchy()) return;
    // The entry's amount negated: with the default of -1 the entry passes -1 and the exit +1,
    // which sum to zero.
    StartRoutine(GA_Vertical_Offset_Change::DoChange(GroundFollowerOf(*child), changeSpeed, -changeAmount, false, true));
}

// Reports an exit from the zone's own collider to both children, whether or not they are listed in
// `inside`.
void VerticalOffsetChange::OnDisable() {
    engine::Collider2D* own = GetComponent<engine::Collider2D>();
    if (!own) return;
    for (CharacterControler* c : {CharacterControler::boy.get(), CharacterControler::girl.get()})
        if (c) c->iAmTriggeredExit(own);
}

}  // namespace tavlin
