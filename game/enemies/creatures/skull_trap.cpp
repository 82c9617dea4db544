/*
 * Moves the skull out and back in a routine guarded by doingHaps, and plays the chew as a one-shot
 * animation. Both animations finish in AfterHaps, which brings back the idle loop. CanChew in turn
 * requires idle as the lead, so a chew cannot start during a lunge or another chew.
 */
#include "game/enemies/creatures/skull_trap.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "game/characters/animations.h"
#include "game/enemies/creatures/tagged_animation.h"

namespace tavlin {

namespace {

bool SkullTagged(const engine::Collider2D* c, std::string_view tag) {
    const engine::GameObject* o = c ? c->gameObject() : nullptr;
    return o && o->CompareTag(tag);
}

}  // namespace

void Skull_kill::Start() { PlayTagged(anim.get(), {"idle"}, true); }

void Skull_kill::AfterHaps() { PlayTagged(anim.get(), {"idle"}, true); }

bool Skull_kill::CanChew() const { return !doingHaps && LeadHasTag(anim.get(), "idle"); }

void Skull_kill::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!SkullTagged(other, "Player") || doingHaps) return;
    // Set before the routine starts, so a second child entering during the half-second wait cannot
    // begin an overlapping lunge.
    doingHaps = true;
    StartRoutine(Haps());
}

engine::Routine Skull_kill::Haps() {
    co_await engine::WaitForSeconds{kWait};
    engine::Ref<Skull_kill> self = this;
    PlayTagged(anim.get(), {"attack"}, false, [self] {
        // The reference is tested because the animation may finish after the skull is gone.
        if (self) self->AfterHaps();
    });
    engine::Transform* t = transform();
    const engine::Vector3 rest = t->localPosition();
    const engine::Vector3 out = rest + engine::Vector3{kReach, 0, 0};
    // From a rest at x 2 the target is 9. The loop ends within 0.1 of it, after about a second at
    // 7 units per second, and the assignment below closes the gap. The way back does the same, so
    // lunges add up to no drift.
    while (std::fabs(t->localPosition().x - out.x) > kArrived) {
        t->SetLocalPosition(engine::Vector3::MoveTowards(t->localPosition(), out, kSpeed * engine::Time::deltaTime()));
        co_await engine::WaitForNextFrame{};
    }
    t->SetLocalPosition(out);
    while (std::fabs(t->localPosition().x - rest.x) > kArrived) {
        t->SetLocalPosition(engine::Vector3::MoveTowards(t->localPosition(), rest, kSpeed * engine::Time::deltaTime()));
        co_await engine::WaitForNextFrame{};
    }
    t->SetLocalPosition(rest);
    doingHaps = false;
    co_await engine::WaitForNextFrame{};
}

engine::Routine Skull_kill::Graty() {
    engine::Ref<Skull_kill> self = this;
    PlayTagged(anim.get(), {"eat"}, false, [self] {
        if (self) self->AfterHaps();
    });
    co_await engine::WaitForNextFrame{};
}

void Skull_Haps::OnTriggerEnter2D(engine::Collider2D* other) {
    Skull_kill* s = skull.get();
    if (!SkullTagged(other, "Finish") || !s || !s->CanChew()) return;
    // The mouth zone starts the routine, while its body works on the skull.
    StartRoutine(s->Graty());
}

}  // namespace tavlin
