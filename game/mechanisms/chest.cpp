#include "game/mechanisms/chest.h"

#include <algorithm>

#include "game/character_states/state_2_push_pull.h"
#include "game/character_states/state_push_pull.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/pull_push.h"

namespace tavlin {

namespace {

bool ChestBlockerTag(const engine::Collider2D* c) {
    const std::string& tag = c->gameObject()->tag();
    return tag == "Block" || tag == "Player" || tag == "ClimbableChest";
}

// The push-pull component a child holds in either push state, or none.
PullPush* ChestHeldBy(const CharacterControler* child) {
    ChildState* state = child ? child->currentState().get() : nullptr;
    if (auto* alone = dynamic_cast<State_PushPull*>(state)) return alone->pullPushComponent.get();
    if (auto* two = dynamic_cast<State_2PushPull*>(state)) return two->pullPushComponent.get();
    return nullptr;
}

}  // namespace

void Chest::Change() {
    if (!canChange) return;
    if (open) Close();
    else Open();
}

bool Chest::BlockedTowards(float dir) const {
    return isNearBlock && std::find(hitDirection.begin(), hitDirection.end(), dir) != hitDirection.end();
}

void ChestBlocker::OnTriggerEnter2D(engine::Collider2D* other) {
    Chest* target = chest.get();
    auto* own = GetComponent<engine::Collider2D>();
    if (!target || !other || !own || !own->IsTouching(other) || !ChestBlockerTag(other)) return;
    auto& list = target->blockers;
    if (std::find(list.begin(), list.end(), engine::Ref<engine::Collider2D>(other)) != list.end()) return;
    if (other->gameObject()->tag() == "Player") {
        PullPush* held = ChestHeldBy(other->GetComponent<CharacterControler>());
        Chest* moved = held && held->pushedTransform ? held->pushedTransform->gameObject()->GetComponent<Chest>() : nullptr;
        if (moved == target) return;
    }
    list.emplace_back(other);
    target->hitDirection.push_back(transform()->position().x > other->transform()->position().x ? -1.f : 1.f);
    target->isNearBlock = true;
}

void ChestBlocker::OnTriggerExit2D(engine::Collider2D* other) {
    Chest* target = chest.get();
    if (!target || !other || !ChestBlockerTag(other)) return;
    auto& list = target->blockers;
    auto it = std::find(list.begin(), list.end(), engine::Ref<engine::Collider2D>(other));
    if (it != list.end()) {
        target->hitDirection.erase(target->hitDirection.begin() + (it - list.begin()));
        list.erase(it);
    }
    if (list.empty()) target->isNearBlock = false;
}

void Cart::PlayTagged(bool loop, const char* first, const char* second) {
    Animations* anim = animations.get();
    if (!anim || !anim->container) return;
    AnimRecord record = second ? anim->container->FindByTags({first, second}) : anim->container->FindByTags({first});
    anim->SetAnimation(record, loop, true);
}

void Cart::Open() { PlayTagged(false, "open", nullptr); }
void Cart::Close() { PlayTagged(false, "close", nullptr); }
void Cart::PlayIdle() { PlayTagged(false, open ? "open" : "close", nullptr); }
void Cart::PlayMoving() { PlayTagged(true, open ? "moveOpen" : "moveClose", "chest"); }

}  // namespace tavlin
