/*
 * Turns trigger contacts with a child's collider into a new fade target on that child; the fade
 * itself is not advanced here. The larger zone works on the edges of a contact: the first touch
 * darkens and records the zone's collider in the child's `colorSenders`, and leaving takes it out.
 * That list is shared by overlapping zones and decides when the child may clear. The mini zone
 * keeps no record and decides again from the sneaking state on each stay call.
 */
#include "game/characters/player_color_change.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"
#include "game/characters/character_controler.h"

namespace tavlin {

namespace {

// Only a child's own collider counts: tagged "Player" with the controller on its object.
CharacterControler* ChildOf(engine::Collider2D* other) {
    engine::GameObject* o = other->gameObject();
    if (o->tag() != CharacterControler::TAG_CHARACTER) return nullptr;
    return o->GetComponent<CharacterControler>();
}

void FadeTo(CharacterControler& child, float target) {
    child.startColor = true;
    child.currentFadeTarget = target;
}

}  // namespace

void PlayerColorChange::Touch(engine::Collider2D* other) {
    CharacterControler* child = ChildOf(other);
    if (!child) return;
    engine::GameObject* object = child->gameObject();
    // Stay calls arrive repeatedly during one contact, so without this check `colorSenders` would
    // gain a duplicate each time.
    for (const auto& o : inside)
        if (o.get() == object) return;
    inside.push_back(object);
    FadeTo(*child, child->maxFade);
    child->colorSenders.push_back(GetComponent<engine::Collider2D>());
}

void PlayerColorChange::OnTriggerExit2D(engine::Collider2D* other) {
    CharacterControler* child = ChildOf(other);
    if (!child) return;
    engine::GameObject* object = child->gameObject();
    std::erase_if(inside, [object](const engine::Ref<engine::GameObject>& o) { return o.get() == object; });
    // The size is read before this zone is taken out, so 1 stands for the last shade. With two
    // zones the first exit sees 2 and keeps the child dark; the second sees 1 and clears it.
    if (child->colorSenders.size() == 1) FadeTo(*child, 0);
    engine::Collider2D* mine = GetComponent<engine::Collider2D>();
    auto& senders = child->colorSenders;
    auto it = std::find_if(senders.begin(), senders.end(), [mine](const auto& c) { return c.get() == mine; });
    if (it != senders.end()) senders.erase(it);
}

void PlayerColorChangeMini::OnTriggerStay2D(engine::Collider2D* other) {
    CharacterControler* child = ChildOf(other);
    if (!child) return;
    float target = child->IsSneaking() ? child->maxFade : 0.f;
    // Compared with the fill reached, not the target, so the request repeats until the fade
    // arrives.
    if (child->currentFill != target) FadeTo(*child, target);
}

void PlayerColorChangeMini::OnTriggerExit2D(engine::Collider2D* other) {
    CharacterControler* child = ChildOf(other);
    if (child && child->currentFill != 0) FadeTo(*child, 0);
}

}  // namespace tavlin
