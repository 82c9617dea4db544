/*
 * Moves a piston and its plunger through rise, stay and descent, driven by two flags. GoUp sets
 * goUp; Step then moves both parts, runs onDone near the top, counts the stay in timer and swaps
 * the flags for the descent. Start must run before the first Step, as it takes the end points from
 * the placed positions.
 */
#include "game/minigames/tlok.h"

#include "engine/core/time.h"
#include "game/actions/ga_player_2player_button.h"

namespace tavlin {

namespace {

void TlokMoveTowards(engine::GameObject* o, engine::Vector3 to, float step) {
    if (o) o->transform()->SetPosition(engine::Vector3::MoveTowards(o->transform()->position(), to, step));
}

}  // namespace

void Tlok::Start() {
    normal = transform()->position();
    upEnd = normal + up;
    if (engine::GameObject* plunger = tloczek.get()) downTloczekStart = plunger->transform()->position() + downTloczek;
}

void Tlok::GoUp(engine::GameObject* user) {
    objectUsing = user;
    goDown = false;
    goUp = true;
    // Makes onDone due again, so a call while the piston is at the top runs it once more on the
    // next step.
    returned = true;
    timer = 0;
}

void Tlok::Update() { Step(engine::Time::deltaTime()); }

void Tlok::Step(float dt) {
    if (goUp) {
        TlokMoveTowards(gameObject(), upEnd, kRiseSpeed * dt);
        TlokMoveTowards(tloczek.get(), downTloczekStart + downTloczek, kPlungerSpeed * dt);
        if (engine::Vector3::Distance(transform()->position(), upEnd) < kTopReached) {
            if (returned) {
                if (GameplayAction* done = onDone.get()) done->Action(objectUsing.get());
                ReleaseButtons();
                returned = false;
            }
            timer += dt;
            // The dial shows the share of the stay that has passed: with timeToGoDown 5, a timer
            // of 1.25 gives -90 degrees.
            if (engine::GameObject* dial = rotator.get())
                dial->transform()->SetLocalEulerAngles({0, 0, -360 * timer / timeToGoDown});
            if (timer > timeToGoDown) {
                // The flags change before onDown runs, so a GoUp made from within that action is
                // not overwritten.
                goDown = true;
                goUp = false;
                if (GameplayAction* down = onDown.get()) down->Action(objectUsing.get());
            }
        }
    }
    if (goDown) {
        TlokMoveTowards(gameObject(), normal, kSinkSpeed * dt);
        TlokMoveTowards(tloczek.get(), downTloczekStart, kPlungerSpeed * dt);
    }
}

void Tlok::ReleaseButtons() {
    // A button without a user accepts use again; a piston wired without its buttons has none
    // to free.
    if (GA_Player_2Player_Button* b = oneButton.get()) b->usingchar = nullptr;
    if (GA_Player_2Player_Button* b = twoButton.get()) b->usingchar = nullptr;
}

}  // namespace tavlin
