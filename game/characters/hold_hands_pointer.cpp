/*
 * Turns two shoulder positions into a hold point, an offset along the shoulder line and a hands
 * point, worked out anew in Update while both bones exist. The shared pointer finds its bones in a
 * routine that first waits for the children to be ready; the custom one keeps the bones it was
 * given and looks up the figures they belong to. Update leaves the hold point to the virtual
 * HoldPointFrom, so the lever variant replaces that step alone.
 */
#include "game/characters/hold_hands_pointer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/characters/character_controler.h"
#include "game/core/readiness_gate.h"
#include "game/core/util.h"
#include "game/enemies/enemy_controller.h"

namespace tavlin {

namespace {

engine::Transform* ChildRoot(const CharacterControler* child) { return child ? child->transform() : nullptr; }

// The object of the child, else of the enemy, among the bone's parents, else the bone itself.
engine::Transform* HolderFigure(engine::Transform* bone) {
    if (!bone) return nullptr;
    if (auto* child = bone->gameObject()->GetComponentInParent<CharacterControler>()) return child->transform();
    if (auto* enemy = bone->gameObject()->GetComponentInParent<EnemyController>()) return enemy->transform();
    return bone;
}

}  // namespace

void HoldHandsPointer::Awake() {
    if (HoldHandsPointer* shared = instance.get(); shared && shared != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
}

void HoldHandsPointer::Start() { StartRoutine(FindShoulders()); }

engine::Routine HoldHandsPointer::FindShoulders() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    engine::Transform* girlRoot = ChildRoot(CharacterControler::girl.get());
    engine::Transform* boyRoot = ChildRoot(CharacterControler::boy.get());
    girlPoint = girlRoot ? Util::FindInChidren(girlRoot, kGirlShoulder) : nullptr;
    boyPoint = boyRoot ? Util::FindInChidren(boyRoot, kBoyShoulder) : nullptr;
    if (!girlPoint || !boyPoint) {
        engine::Log::Warning(name() + " is not set properly");
        SetEnabled(false);
    }
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
}

engine::Transform* HoldHandsPointer::firstFigure() const { return ChildRoot(CharacterControler::girl.get()); }
engine::Transform* HoldHandsPointer::secondFigure() const { return ChildRoot(CharacterControler::boy.get()); }

// v runs from the boy's shoulder to the girl's and n is the unit direction toward the favoured
// figure, so the result is the middle of the line shifted by h along n.
engine::Vector3 HoldHandsPointer::HoldPointFrom(engine::Vector3 boyShoulder, engine::Vector3 v,
                                                engine::Vector3 n) const {
    // When the figure the point leans to stands clearly lower, the point swings to the other side.
    engine::Transform* toward = towardGirl ? firstFigure() : secondFigure();
    engine::Transform* other = towardGirl ? secondFigure() : firstFigure();
    float t = 0;
    if (toward && other) {
        const float lower = other->position().y - toward->position().y;
        if (lower > 1) t = std::min(lower, 1.6f) / 1.6f;
    }
    // Blends from +holdDistance at t 0 to -holdDistance at t 1. With holdDistance 1, a height
    // difference of 1.2 gives t 0.75 and h -0.5; 1.6 or more gives -1, while 1 or less leaves h at
    // 1.
    const float h = holdDistance + (-holdDistance - holdDistance) * t;
    return boyShoulder + v / 2 + n * h;
}

void HoldHandsPointer::Update() {
    engine::Transform* g = girlPoint.get();
    engine::Transform* b = boyPoint.get();
    if (!g || !b) return;
    const engine::Vector3 down{0, -drop, 0};
    const engine::Vector3 G = g->position() + down;
    const engine::Vector3 B = b->position() + down;
    const engine::Vector3 v = G - B;
    const engine::Vector3 dir = v.normalized();
    const engine::Vector3 n = towardGirl ? dir : dir * -1.f;
    _holdPoint = HoldPointFrom(B, v, n);
    off = dir * offDistance;
    engine::Vector3 p{off.y, -off.x, 0};
    // Makes p point downward whichever figure stands on the left: with the girl on the left, an
    // off of (-0.5, 0) gives p (0, 0.5), which is flipped to (0, -0.5).
    if (g->position().x < b->position().x) p = p * -1.f;
    handsPoint = _holdPoint + p.normalized() * handsPointOffset;
}

void CustomHoldHandsPointer::Start() {
    girl = HolderFigure(girlPoint.get());
    boy = HolderFigure(boyPoint.get());
}

engine::Vector3 WajchaHoldHandsPointer::HoldPointFrom(engine::Vector3, engine::Vector3, engine::Vector3) const {
    engine::Transform* lever = girl.get();
    // Without a lever the previous hold point is kept.
    return lever ? lever->position() : _holdPoint;
}

}  // namespace tavlin
