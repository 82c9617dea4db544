/*
 * Stops the child, plays a pose and starts the window's showing on entry; GoBackFromWindow later
 * ends the look with a walk to the lift's landing spot, which leads into the same riding state
 * object as before.
 */
#include "game/character_states/state_watch_window.h"

#include "game/character_states/state_go_to_point.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/mechanisms/interactive_objects.h"

namespace tavlin {

State_WatchWindow::State_WatchWindow(std::shared_ptr<State_OnPlatform> onPlatform, WindowItem* window)
    : onPlatform(std::move(onPlatform)), window(window) {}

ChildStatePtr State_WatchWindow::EnterState(CharacterControler& o) {
    owner = &o;
    if (o.movement) o.movement->Zero_Speed();
    if (o.animator) o.animator->SetAnimation(FindTagged(o, {"Pick", "Up"}), false, true, false, false);
    if (WindowItem* w = window.get()) w->StartShowing(&o);
    return nullptr;
}

void State_WatchWindow::GoBackFromWindow() {
    CharacterControler* o = owner;
    GetOnPlatform* lift = onPlatform ? onPlatform->ga.get() : nullptr;
    // Before entry owner is null, and without a riding state there is no lift; in both cases no
    // switch is made.
    if (!o || !lift) return;
    const float speed = o->movement ? o->movement->maxSpeed : 0;
    auto walk = std::make_shared<State_GoToPoint>(speed, lift->GetLandingSpot(true), onPlatform);
    // Set before the switch, so the walk is entered with gravity already off.
    walk->forceNoGravity = true;
    o->stateMachine->SwitchState(walk);
}

}  // namespace tavlin
