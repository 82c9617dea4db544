/*
 * Turns a brace list of named fields into the long positional argument list of GameInputEvent. A
 * test fills an InputFlags, whose defaults leave both sticks centred and nothing pressed, and
 * MakeInput hands the fields to the constructor in its order. Nothing is checked or derived on the
 * way, so a hold flag set without its down flag goes through as given.
 */
#pragma once
// Builds an input record for tests by named flags instead of the full positional constructor:
//   MakeInput({.leftStick = {1, 0}, .actionButtonDown = true});
// Unnamed flags stay false. Building the record publishes it as the current one.
#include "engine/math/vector2.h"
#include "game/input/game_input_event.h"

namespace tavlin::test {

// Designated initialisers must name fields in declaration order, so moving a field here can stop
// existing calls from compiling.
struct InputFlags {
    engine::Vector2 leftStick{}, rightStick{};
    bool specialActionUp = false, specialActionDown = false, specialActionHold = false;
    bool actionButtonUp = false, actionButtonDown = false, actionButtonHold = false;
    bool holdTouchDown = false, holdTouchHold = false, holdTouchUp = false;
    bool tapButtonUp = false, tapButtonDown = false, tapButtonHold = false;
    float aimTrigger = 0;
    bool characterSwitch = false, characterSwitchUp = false, characterSwitchDown = false;
    bool exchange = false, exchangeUp = false, exchangeDown = false;
    bool steal = false, stealUp = false, stealDown = false;
    bool light = false, lightUp = false, lightDown = false;
    bool movementChangeHold = false, movementChangeUp = false, movementChangeDown = false;
    bool start = false, startUp = false, startDown = false;
    bool disguiseDown = false, anyKey = false;
};

inline GameInputEvent MakeInput(const InputFlags& f) {
    // Most arguments are bools, so a swapped pair still compiles and presses the wrong button. The
    // groups differ in order: actionButton goes up, down, hold, but holdTouch goes down, hold, up.
    return GameInputEvent(f.leftStick, f.rightStick, f.specialActionUp, f.specialActionDown, f.specialActionHold,
                          f.actionButtonUp, f.actionButtonDown, f.actionButtonHold, f.holdTouchDown, f.holdTouchHold,
                          f.holdTouchUp, f.tapButtonUp, f.tapButtonDown, f.tapButtonHold, f.aimTrigger,
                          f.characterSwitch, f.characterSwitchUp, f.characterSwitchDown, f.exchange, f.exchangeUp,
                          f.exchangeDown, f.steal, f.stealUp, f.stealDown, f.light, f.lightUp, f.lightDown,
                          f.movementChangeHold, f.movementChangeUp, f.movementChangeDown, f.start, f.startUp,
                          f.startDown, f.disguiseDown, f.anyKey);
}

}  // namespace tavlin::test
