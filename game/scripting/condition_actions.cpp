/*
 * Tests the stage and runs the matching outcome action. The zone check keeps its own list: trigger
 * contacts add and remove objects, and PerformedAction only reads it.
 */
#include "game/scripting/condition_actions.h"

#include <algorithm>

#include "game/mechanisms/sling_shot.h"

namespace tavlin {

bool GA_Player_Check_Inside::IsInside(const engine::GameObject* o) const {
    if (!o) return false;  // a destroyed object is nowhere
    return std::any_of(inside.begin(), inside.end(), [o](const auto& r) { return r.get() == o; });
}

void GA_Player_Check_Inside::OnTriggerEnter2D(engine::Collider2D* other) {
    // An object with several colliders is listed once.
    if (other && !IsInside(other->gameObject())) inside.emplace_back(other->gameObject());
}

void GA_Player_Check_Inside::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    const engine::GameObject* o = other->gameObject();
    std::erase_if(inside, [o](const auto& r) { return r.get() == o; });
}

void GA_Player_Check_Inside::PerformedAction() {
    engine::GameObject* caller = objectUsing.get();
    // The none_of test keeps a repeated caller from being added twice. Nothing here removes a
    // target, so once both children have called, both must be inside for onYes.
    if (useUsingCharacterAsTarget && caller &&
        std::none_of(target.begin(), target.end(), [caller](const auto& r) { return r.get() == caller; }))
        target.emplace_back(caller);
    // A destroyed target is never inside, so a single one forces onNo.
    bool all = std::all_of(target.begin(), target.end(), [this](const auto& r) { return IsInside(r.get()); });
    RunOutcome(all ? onYes : onNo, caller);
}

void GA_Is_Bullet_Flying::PerformedAction() {
    SlingShot* sling = SlingShot::instance();
    RunOutcome(sling && sling->isBulletFlying() ? onBulletFlying : onNoBullet, objectUsing.get());
}

void GA_Locomotive_Feed_Trolley::PerformedAction() {
    engine::GameObject* trolleyObject = trolley ? trolley->gameObject() : nullptr;
    RunOutcome(onNoDynamiteInside, trolleyObject);
}

}  // namespace tavlin#include "game/mechanisms/sling_shot.h"

