/*
 * Turns alternating key presses into speed for the motor. ExecuteState judges the press, applies
 * the slowdown and then hands over the speed; two timers, both reset by an accepted press, space
 * the presses and delay the slowdown. EnterState turns the topple check off for both children and
 * ExitState turns it on again.
 */
#include "game/rides/state_drezyna.h"

#include "engine/core/time.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/input/game_input_event.h"

namespace tavlin {
namespace {

void DrezynaTopple(CharacterControler* c, bool on) {
    if (c && c->movement) c->movement->toppleCheck = on;
}

}  // namespace

State_Drezyna::State_Drezyna(CharacterControler* girl_, engine::GameObject* deska_, engine::GameObject* deska2_,
                             engine::GameObject* drezyna_)
    : girl(girl_), deska(deska_), deska2(deska2_), drezyna(drezyna_) {}

ChildStatePtr State_Drezyna::EnterState(CharacterControler& o) {
    DrezynaTopple(&o, false);
    DrezynaTopple(girl.get(), false);
    motor = o.movement.get();
    return nullptr;
}

ChildStatePtr State_Drezyna::ExecuteState(CharacterControler&) {
    const GameInputEvent& e = GameInputEvent::current();
    const bool x = e.specialActionDown();
    const bool a = e.actionButtonDown();
    const float dt = engine::Time::deltaTime();
    cd += dt;
    // Only the expected key counts, and only more than 0.5 s after the last accepted press; the
    // wrong key changes nothing.
    if ((x || a) && cd > cdPush && (currentWaitingForX ? x : a)) {
        const bool wasX = currentWaitingForX;
        currentWaitingForX = !currentWaitingForX;
        cdWait = 0;
        cd = 0;
        // Speeds are negative: presses give -5, -10 and -15, and the next would reach -20, so it
        // adds nothing, though it still swaps keys and boards.
        if (currentSpeed + speedChange > currentSpeedMax) currentSpeed += speedChange;
        engine::GameObject* hide = wasX ? deska2.get() : deska.get();
        engine::GameObject* show = wasX ? deska.get() : deska2.get();
        if (hide) hide->SetActive(false);
        if (show) show->SetActive(true);
    }
    if (cdWait > maxcdWait) {
        // Once the wait is over the speed rises by 10 a second; a step that would reach zero is
        // left out, so the ride never turns eastward.
        if (currentSpeed + speedDeceleration * dt < 0) currentSpeed += speedDeceleration * dt;
    } else {
        cdWait += dt;
    }
    if (CharacterMotor* m = motor.get()) m->SetCurrentSpeed(currentSpeed);
    return nullptr;
}

ChildStatePtr State_Drezyna::ExitState(CharacterControler& o) {
    if (CharacterControler* g = girl.get()) g->transform()->SetParent(nullptr, true);
    if (engine::GameObject* d = drezyna.get()) d->transform()->SetParent(nullptr, true);
    DrezynaTopple(&o, true);
    DrezynaTopple(girl.get(), true);
    return nullptr;
}

}  // namespace tavlin
