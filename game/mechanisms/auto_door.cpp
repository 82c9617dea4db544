/*
 * Keeps a list of the characters in the doorway and opens or shuts the door from it. Stay contacts
 * fill the list and open the door once it is unlocked; exits empty it and may close it again.
 * currentlyOpen is the permission to open, while opened tells whether the door stands open now.
 */
#include "game/mechanisms/auto_door.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "game/characters/animations.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

bool AutoDoorOpener(const engine::Collider2D* c) {
    const std::string& tag = c->gameObject()->tag();
    return tag == "Player" || tag == "Enemy";
}

}  // namespace

// A door at x 10 with positive x scale gives "right" for a character at 8 and "left" for one at
// 12; a negative scale swaps the two.
const char* AutoDoor::SideWordFor(float x) const {
    const bool leftOfDoor = x < transform()->position().x;
    const bool facingRight = transform()->localScale().x > 0;
    return leftOfDoor == facingRight ? "right" : "left";
}

void AutoDoor::Start() { waitingForInit_ = true; }

void AutoDoor::Update() {
    // The door takes no contact until the stage has set itself up.
    if (waitingForInit_ && !ReadinessGate::notInitReady()) waitingForInit_ = false;
}

void AutoDoor::OnTriggerStay2D(engine::Collider2D* other) {
    if (waitingForInit_ || !other || !AutoDoorOpener(other)) return;
    engine::GameObject* who = other->gameObject();
    // Registered before the lock is checked, so somebody already waiting at a locked door is known
    // when it is unlocked, and the next stay contact opens it.
    if (std::find(inside.begin(), inside.end(), engine::Ref<engine::GameObject>(who)) == inside.end())
        inside.emplace_back(who);
    if (!currentlyOpen || opened) return;
    if (Animations* a = anim.get(); a && a->container)
        a->SetAnimation(a->container->FindByTags({"open", SideWordFor(who->transform()->position().x)}), false, true);
    else if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->SetEnabled(false);
    if (blocker) blocker->SetEnabled(false);
    opened = true;
}

void AutoDoor::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !AutoDoorOpener(other)) return;
    auto it = std::find(inside.begin(), inside.end(), engine::Ref<engine::GameObject>(other->gameObject()));
    if (it != inside.end()) inside.erase(it);
    // Empty references are dropped too, otherwise they would keep the list from becoming empty and
    // the door from closing.
    inside.erase(std::remove(inside.begin(), inside.end(), engine::Ref<engine::GameObject>()), inside.end());
    if (automaticallyClose && inside.empty() && currentlyOpen) Close();
}

void AutoDoor::ShutDoor() {
    // Cleared first so that further stay contacts cannot open the door again; Close then runs even
    // with somebody inside.
    currentlyOpen = false;
    Close();
}

void AutoDoor::Close() {
    if (opened) {
        if (Animations* a = anim.get(); a && a->container)
            a->SetAnimation(a->container->FindByTags({"close"}), false, true);
        else if (auto* sprite = GetComponent<engine::SpriteRenderer>())
            sprite->SetEnabled(true);
        opened = false;
    }
    // Done even when the door was not open, so the way is solid after any Close.
    if (blocker) blocker->SetEnabled(true);
}

}  // namespace tavlin
