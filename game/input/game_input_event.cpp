/*
 * Holds one snapshot of the game's input: sticks, aim trigger, button flags and a derived flag for
 * any action press. Constructing a snapshot also publishes it as the shared current one, so input
 * is replaced as a whole and not field by field. GetGameInputDown translates a game key into the
 * matching field, and Equals compares two snapshots so that a caller can tell whether anything
 * changed.
 */
#include "game/input/game_input_event.h"

namespace tavlin {

// The order of the flags differs between groups: special action, action and tap come as up, down,
// hold; hold-touch as down, hold, up; the remaining groups of three as held, up, down. Nearly all
// the arguments are bool, so two swapped ones still compile and simply report the wrong event.
// Check a call against this list one argument at a time.
GameInputEvent::GameInputEvent(engine::Vector2 leftStick, engine::Vector2 rightStick,
                               bool specialActionUp, bool specialActionDown, bool specialActionHold,
                               bool actionButtonUp, bool actionButtonDown, bool actionButtonHold,
                               bool holdTouchDown, bool holdTouchHold, bool holdTouchUp,
                               bool tapButtonUp, bool tapButtonDown, bool tapButtonHold,
                               float aimTrigger,
                               bool characterSwitch, bool characterSwitchUp, bool characterSwitchDown,
                               bool exchange, bool exchangeUp, bool exchangeDown,
                               bool steal, bool stealUp, bool stealDown,
                               bool light, bool lightUp, bool lightDown,
                               bool movementChangeHold, bool movementChangeUp, bool movementChangeDown,
                               bool start, bool startUp, bool startDown,
                               bool disguiseDown, bool anyKey)
    : leftStick_(leftStick),
      rightStick_(rightStick),
      anyKey_(anyKey),
      movementChangeHold_(movementChangeHold),
      movementChangeDown_(movementChangeDown),
      movementChangeUp_(movementChangeUp),
      actionButtonHold_(actionButtonHold),
      actionButtonDown_(actionButtonDown),
      actionButtonUp_(actionButtonUp),
      holdTouchDown_(holdTouchDown),
      holdTouchHold_(holdTouchHold),
      holdTouchUp_(holdTouchUp),
      tapButtonDown_(tapButtonDown),
      tapButtonUp_(tapButtonUp),
      tapButtonHold_(tapButtonHold),
      specialActionHold_(specialActionHold),
      specialActionDown_(specialActionDown),
      specialActionUp_(specialActionUp),
      characterSwitch_(characterSwitch),
      characterSwitchDown_(characterSwitchDown),
      characterSwitchUp_(characterSwitchUp),
      exchange_(exchange),
      exchangeDown_(exchangeDown),
      exchangeUp_(exchangeUp),
      steal_(steal),
      stealDown_(stealDown),
      stealUp_(stealUp),
      light_(light),
      lightDown_(lightDown),
      lightUp_(lightUp),
      start_(start),
      startDown_(startDown),
      startUp_(startUp),
      aimTrigger_(aimTrigger),
      disguiseDown_(disguiseDown) {
    // Disguise, tap, hold-touch and start do not count as actions.
    anyActionDown_ = specialActionDown_ || actionButtonDown_ || characterSwitchDown_ || exchangeDown_ ||
                     stealDown_ || lightDown_ || movementChangeDown_;
    // Comes last so that the published copy includes anyActionDown_. Each use of this constructor
    // replaces the current snapshot, even for an event built only to be compared; plain copying
    // does not go through here and publishes nothing.
    current_ = *this;
}

// Buttons answer from their down flags, while directions and aim answer from the present stick or
// trigger value. Those stay true in every snapshot for as long as the stick or trigger is held, so
// a caller that needs a single press must compare with the previous snapshot itself.
bool GameInputEvent::GetGameInputDown(GameKeyTypes key) const {
    switch (key) {
        // No dead zone is applied here: a y of 0.01 already counts as Up. A diagonal answers for
        // two keys, so a stick at (-0.5, 0.2) is both Left and Up, and a centred stick is none of
        // the four.
        case GameKeyTypes::Up: return leftStick_.y > 0;
        case GameKeyTypes::Down: return leftStick_.y < 0;
        case GameKeyTypes::Left: return leftStick_.x < 0;
        case GameKeyTypes::Right: return leftStick_.x > 0;
        // Both aim keys read the one trigger value, so they cannot be told apart here.
        case GameKeyTypes::Aim:
        case GameKeyTypes::AimMirror: return aimTrigger_ > 0;
        case GameKeyTypes::ChangeMove: return movementChangeDown_;
        case GameKeyTypes::Action: return actionButtonDown_;
        case GameKeyTypes::Exchange: return exchangeDown_;
        case GameKeyTypes::Steal: return stealDown_;
        case GameKeyTypes::Switch: return characterSwitchDown_;
        case GameKeyTypes::SpecialAction: return specialActionDown_;
        // Back and Start give the same answer, since the snapshot keeps one set of start flags for
        // both.
        case GameKeyTypes::Back:
        case GameKeyTypes::Start: return startDown_;
        case GameKeyTypes::Light: return lightDown_;
        // Keys without a case of their own, such as HoldTouch, end here and are never reported as
        // down.
        default: return false;
    }
}

namespace {
// Vectors count as equal within 1e-5 of each other, as the engine's vector comparison does.
bool NearlyEqual(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
}  // namespace

bool GameInputEvent::Equals(const GameInputEvent& o) const {
    return NearlyEqual(leftStick_, o.leftStick_) && NearlyEqual(rightStick_, o.rightStick_) &&
           aimTrigger_ == o.aimTrigger_ && anyActionDown_ == o.anyActionDown_ && anyKey_ == o.anyKey_ &&
           movementChangeHold_ == o.movementChangeHold_ && movementChangeDown_ == o.movementChangeDown_ &&
           movementChangeUp_ == o.movementChangeUp_ && actionButtonHold_ == o.actionButtonHold_ &&
           actionButtonDown_ == o.actionButtonDown_ && actionButtonUp_ == o.actionButtonUp_ &&
           holdTouchDown_ == o.holdTouchDown_ && holdTouchHold_ == o.holdTouchHold_ &&
           holdTouchUp_ == o.holdTouchUp_ && tapButtonDown_ == o.tapButtonDown_ &&
           tapButtonUp_ == o.tapButtonUp_ && tapButtonHold_ == o.tapButtonHold_ &&
           specialActionHold_ == o.specialActionHold_ && specialActionDown_ == o.specialActionDown_ &&
           specialActionUp_ == o.specialActionUp_ && characterSwitch_ == o.characterSwitch_ &&
           characterSwitchDown_ == o.characterSwitchDown_ && characterSwitchUp_ == o.characterSwitchUp_ &&
           exchange_ == o.exchange_ && exchangeDown_ == o.exchangeDown_ && exchangeUp_ == o.exchangeUp_ &&
           steal_ == o.steal_ && stealDown_ == o.stealDown_ && stealUp_ == o.stealUp_ &&
           light_ == o.light_ && lightDown_ == o.lightDown_ && lightUp_ == o.lightUp_ &&
           start_ == o.start_ && startDown_ == o.startDown_ && startUp_ == o.startUp_ &&
           disguiseDown_ == o.disguiseDown_;
}

}  // namespace tavlin
