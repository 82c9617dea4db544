/*
 * Turns one device's state in this frame into an input record, or into nothing when the device is
 * idle. Both polls gather hold, up and down flags per game key, decide from them whether the
 * device is active, and only then build the record, because making it publishes it. The keyboard
 * poll reads a const table and keeps no state, so the last stick direction comes in as a
 * parameter. The pad poll needs the table writable: its press and release tests share memory
 * inside each binding, so the order of those calls counts.
 */
#include "game/input/input_polls.h"

#include "engine/input/input.h"

namespace tavlin {
namespace {

using engine::Input;
using engine::KeyCode;
using K = GameKeyTypes;

struct Flags {
    bool hold = false, up = false, down = false;
};

// Flags is filled by position, so the three calls must stay in the order hold, up, down; all are
// bools, and a swap would still compile.
Flags Keyboard(const InputKeyData& keys, K key) {
    return {keys.GetKeyboardKey(key), keys.GetKeyboardKeyUp(key), keys.GetKeyboardKeyDown(key)};
}

// Hold, then release, then press: the press and release share the binding's edge memory.
Flags Pad(InputKeyData& keys, K key, int pad) {
    Flags f;
    f.hold = keys.CheckButton(key, pad);
    f.up = keys.CheckButtonUp(key, pad);
    f.down = keys.CheckButtonDown(key, pad);
    return f;
}

}  // namespace

std::optional<GameInputEvent> PollKeyboardPath(const InputKeyData& keys, float previousX, bool tapIsAction) {
    const bool left = keys.GetKeyboardKey(K::Left);
    const bool right = keys.GetKeyboardKey(K::Right);
    // With both keys held the sign of previousX decides: at 1 only rightGoing is true and x
    // becomes 1, at -1 only leftGoing and x becomes -1. At 0 both are true and the later
    // assignment gives 1.
    const bool leftGoing = left && previousX <= 0;
    const bool rightGoing = right && previousX >= 0;
    float x = 0;
    if (leftGoing) x = -1;
    if (rightGoing) x = 1;
    // A fresh press takes over from the key held before; of two presses at once Right wins.
    if (left && keys.GetKeyboardKeyDown(K::Left)) x = -1;
    // Example: while moving right (previousX 1) Left is pressed as well, so x turns to -1; once
    // that record is published previousX is -1, and Left keeps the direction without a fresh
    // press.
    if (right && keys.GetKeyboardKeyDown(K::Right)) x = 1;

    const bool up = keys.GetKeyboardKey(K::Up);
    const bool down = keys.GetKeyboardKey(K::Down);
    // Up beats Down when both are held; unlike x, no earlier direction is consulted.
    const float y = up ? 1.f : (down ? -1.f : 0.f);
    const bool moving = up || down || leftGoing || rightGoing;

    const bool aimHeld = keys.GetKeyboardKey(K::Aim);
    const float aim = aimHeld || keys.GetKeyboardKey(K::AimMirror) ? 1.f : 0.f;

    const Flags changeMove = Keyboard(keys, K::ChangeMove);
    const Flags action = Keyboard(keys, K::Action);
    const Flags special = Keyboard(keys, K::SpecialAction);
    const Flags exchange = Keyboard(keys, K::Exchange);
    const Flags steal = Keyboard(keys, K::Steal);
    const Flags light = Keyboard(keys, K::Light);
    const Flags switchKey = Keyboard(keys, K::Switch);
    const Flags holdTouch = Keyboard(keys, K::HoldTouch);
    const Flags tap = Keyboard(keys, K::Tap);
    const bool tapAction = keys.GetKeyboardKeyUp(K::TapMobileAction);
    const bool disguiseDown = keys.GetKeyboardKeyDown(K::Disguise);

    // The pause key reads Escape itself; here it only fills the start flags.
    const bool startHold = Input::GetKey(KeyCode::Escape);
    const bool startDown = Input::GetKeyDown(KeyCode::Escape);
    const bool startUp = Input::GetKeyUp(KeyCode::Escape);

    // One tap release sets both press flags in the same frame, while the hold and up flags of the
    // two keys still come from their own bindings.
    const bool actionDown = tapIsAction ? tapAction : action.down;
    const bool stealDown = tapIsAction ? tapAction : steal.down;

    // A key pressed in a frame is also held in it, so only the gesture presses count apart.
    bool active = moving || aimHeld || holdTouch.down || tap.down || disguiseDown;
    // Releases must count: in the frame a key goes up its hold flag is false, and without this
    // test no record would carry the release.
    for (const Flags* f : {&changeMove, &action, &special, &exchange, &steal, &light, &switchKey, &holdTouch, &tap})
        active = active || f->hold || f->up;
    // Must come before the record is made, since an idle device may not publish one. The Escape
    // flags are not part of the test, so Escape alone yields nothing.
    if (!active) return std::nullopt;

    std::optional<GameInputEvent> record;
    // The arguments go by position and their order differs between groups: special, action and tap
    // pass up, down, hold; holdTouch passes down, hold, up; the groups after aim pass hold, up,
    // down. Nearly all are bools, so the compiler will not notice a swap.
    record.emplace(engine::Vector2{x, y}, engine::Vector2{}, special.up, special.down, special.hold, action.up,
                   actionDown, action.hold, holdTouch.down, holdTouch.hold, holdTouch.up, tap.up, tap.down, tap.hold,
                   aim, switchKey.hold, switchKey.up, switchKey.down, exchange.hold, exchange.up, exchange.down,
                   steal.hold, steal.up, stealDown, light.hold, light.up, light.down, changeMove.hold,
                   changeMove.up, changeMove.down, startHold, startUp, startDown, disguiseDown, Input::anyKeyDown());
    return record;
}

std::optional<GameInputEvent> PollPad(InputKeyData& keys, int pad) {
    // Each axis is the mean of its two bindings: readings of 1 and 1 give 1, while 1 and 0 give
    // 0.5.
    const float x = 0.5f * keys.CheckAxis(K::Left, pad) + 0.5f * keys.CheckAxis(K::Right, pad);
    const float y = 0.5f * keys.CheckAxis(K::Up, pad) + 0.5f * keys.CheckAxis(K::Down, pad);

    const Flags changeMove = Pad(keys, K::ChangeMove, pad);
    const Flags action = Pad(keys, K::Action, pad);
    const Flags special = Pad(keys, K::SpecialAction, pad);
    const Flags exchange = Pad(keys, K::Exchange, pad);
    const Flags steal = Pad(keys, K::Steal, pad);
    const Flags light = Pad(keys, K::Light, pad);
    const Flags switchKey = Pad(keys, K::Switch, pad);
    // HoldTouch is tested press first.
    const bool holdTouchDown = keys.CheckButtonDown(K::HoldTouch, pad);
    // Read into named values first, so that the release test in the initializer below runs after
    // both the press and the hold test.
    const bool holdTouchHold = keys.CheckButton(K::HoldTouch, pad);
    const Flags holdTouch{holdTouchHold, keys.CheckButtonUp(K::HoldTouch, pad), holdTouchDown};

    const float aim = keys.CheckAxis(K::Aim, pad);

    // Back or Start; Start is tested only when Back is not.
    const bool startHold = keys.CheckButton(K::Back, pad) || keys.CheckButton(K::Start, pad);
    const bool startUp = keys.CheckButtonUp(K::Back, pad) || keys.CheckButtonUp(K::Start, pad);
    const bool startDown = keys.CheckButtonDown(K::Back, pad) || keys.CheckButtonDown(K::Start, pad);

    // No pad binding is read for the disguise.
    const bool disguiseDown = keys.GetKeyboardKeyDown(K::Disguise);

    // Back and Start make a pad active, unlike Escape on the keyboard path. A disguise press does
    // not; it only rides along in a record that other pad input has caused.
    bool active = x != 0 || y != 0 || aim != 0 || action.down || holdTouch.down || startHold || startUp || startDown;
    for (const Flags* f : {&changeMove, &action, &special, &exchange, &steal, &light, &switchKey, &holdTouch})
        active = active || f->hold || f->up;
    if (!active) return std::nullopt;

    // On a pad the tap is the Action button.
    std::optional<GameInputEvent> record;
    // Same argument order as in the keyboard poll; the three action flags go in twice, once as
    // action and once as tap.
    record.emplace(engine::Vector2{x, y}, engine::Vector2{}, special.up, special.down, special.hold, action.up,
                   action.down, action.hold, holdTouch.down, holdTouch.hold, holdTouch.up, action.up, action.down,
                   action.hold, aim, switchKey.hold, switchKey.up, switchKey.down, exchange.hold, exchange.up,
                   exchange.down, steal.hold, steal.up, steal.down, light.hold, light.up, light.down, changeMove.hold,
                   changeMove.up, changeMove.down, startHold, startUp, startDown, disguiseDown, Input::anyKeyDown());
    return record;
}

}  // namespace tavlin
