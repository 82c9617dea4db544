/*
 * Turns a ladder's authored offsets into cached world heights and entry points, links ladders with
 * their end triggers, and lets a pushed ladder react to blocks and push points. The conversion
 * runs on waking and again in Update once the position has changed. The ladder tells its triggers
 * which end they are, while a trigger finds its ladder by itself. A pushed ladder records touching
 * blocks and their sides in two lists that must stay in step, index for index.
 */
#include "game/character_states/ladder.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/character_states/prompt_objects.h"

namespace tavlin {

void Ladder::ConvertDataToWorldPositions() {
    const engine::Vector3 at = transform()->position();
    convertedAt_ = at;
    worldLowMax_ = at.y + lowMax;
    worldHighMax_ = at.y + highMax;
    lowEntryPosition_ = {at.x + entryLowPosition.x, at.y + entryLowPosition.y, 0};
    highEntryPosition_ = {at.x + entryHighPosition.x, at.y + entryHighPosition.y, 0};
}

void Ladder::Mirror() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetFlipX(!sprite->flipX());
    // Only the authored offsets change here; the world entry points follow with the next
    // ConvertDataToWorldPositions.
    entryLowPosition.x = -entryLowPosition.x;
    entryHighPosition.x = -entryHighPosition.x;
}

void Ladder::Awake() {
    // A missing end is a scene fault: that end then offers nothing.
    if (LadderTrigger* high = highTrigger.get()) {
        high->highTrigger = true;
        high->lowTrigger = false;
    } else {
        engine::Log::Error("Ladder " + gameObject()->name() + " has no high trigger");
    }
    if (LadderTrigger* low = lowTrigger.get()) {
        low->lowTrigger = true;
        low->highTrigger = false;
    } else {
        engine::Log::Error("Ladder " + gameObject()->name() + " has no low trigger");
    }
    ConvertDataToWorldPositions();
    // Must come after the conversion, which fills lowEntryPosition_. An entry x offset of 0.5
    // gives true, 0 or -0.5 gives false.
    turnedRight_ = lowEntryPosition_.x > transform()->position().x;
}

void Ladder::Update() {
    if (transform()->position() != convertedAt_) ConvertDataToWorldPositions();
}

void LadderTrigger::Awake() {
    ladder = GetComponentInParent<Ladder>();
    if (!ladder) engine::Log::Error("Ladder trigger " + gameObject()->name() + " has no ladder on it or above it");
}

void LadderJump::Awake() {
    const engine::Vector3 at = transform()->position();
    startPosWorldGirl_ = startPositionGirl + at;
    startPosWorldBoy_ = startPositionBoy + at;
    if (!ladder) ladder = GetComponentInChildren<Ladder>();
}

// A ladder below the spot in the scene file may wake after it.
void LadderJump::Start() {
    if (!ladder) ladder = GetComponentInChildren<Ladder>();
}

void LadderPush::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    const std::string& tag = other->gameObject()->tag();
    if (tag == "Block") {
        engine::Ref<engine::Collider2D> ref(other);
        // A second record of the same block would outlive its exit, which removes just one.
        if (std::find(blockers.begin(), blockers.end(), ref) != blockers.end()) return;
        blockers.push_back(ref);
        // The side the block is on: ladder at x 5 and block at x 3 give -1, left; equal x gives 1.
        hitDirection.push_back(transform()->position().x - other->transform()->position().x > 0 ? -1.f : 1.f);
        isNearBlock = true;
    } else if (tag == "LadderPushPoint") {
        EnableTriggers(true);
    }
}

void LadderPush::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    const std::string& tag = other->gameObject()->tag();
    if (tag == "Block") {
        auto it = std::find(blockers.begin(), blockers.end(), engine::Ref<engine::Collider2D>(other));
        if (it == blockers.end()) return;
        // The index is taken from `it`, so this erase must precede the one that invalidates `it`.
        hitDirection.erase(hitDirection.begin() + (it - blockers.begin()));
        blockers.erase(it);
        if (blockers.empty()) isNearBlock = false;
    } else if (tag == "LadderPushPoint") {
        EnableTriggers(false);
    }
}

void LadderPush::EnableTriggers(bool on) {
    std::vector<LadderTrigger*> triggers;
    GetComponentsInChildren(triggers, true);
    for (LadderTrigger* t : triggers) {
        t->isEnabled = on;
        t->SetEnabled(on);
    }
}

}  // namespace tavlin
