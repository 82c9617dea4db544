/*
 * Runs the left or the right action from the stick while the lever holds the controls. The
 * component's enabled state doubles as the mark that it is running: OnEntry sets it, OnExit clears
 * it, and Update works only in between.
 */
#include "game/mechanisms/two_way.h"

#include "game/characters/character_controler.h"
#include "game/input/game_input_event.h"
#include "game/scripting/gameplay_action.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

// Only a takeover enables it.
void Two_Way::Awake() { SetEnabled(false); }

void Two_Way::OnEntry(GameplayAction* left, GameplayAction* right) {
    // A second start while it runs would keep the waiting states to hand back.
    if (enabled()) return;
    leftAction = left;
    rightAction = right;
    takeover.Take(false);
    SetEnabled(true);
}

void Two_Way::OnExit() {
    takeover.GiveBack();
    SetEnabled(false);
    takeover.ReleaseButtons();
}

void Two_Way::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    const GameInputEvent& e = GameInputEvent::current();
    engine::GameObject* caller = takeover.myChar ? takeover.myChar->gameObject() : nullptr;
    // There is no dead zone: the smallest tilt runs an action, and exactly 0 runs neither.
    const float x = e.leftStick().x;
    if (x < 0) {
        if (GameplayAction* a = leftAction.get()) a->Action(caller);
    } else if (x > 0) {
        if (GameplayAction* a = rightAction.get()) a->Action(caller);
    }
    // Checked last, so the stick's action still runs in the frame that hands the controls back.
    if (e.specialActionDown()) OnExit();
}

}  // namespace tavlin
