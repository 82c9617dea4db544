#pragma once
// The per-frame input record. The input manager makes one each frame and making it publishes
// it as `current`; nothing changes a record afterwards, so a copy is a snapshot. Readers copy
// what they keep: `current` is a value held in one place, replaced without allocating.
#include "engine/math/vector2.h"
#include "game/input/game_key_types.h"

namespace tavlin {

class GameInputEvent {
public:
    // An all-false record; does not publish (the blank `current` before any poll is one).
    GameInputEvent() = default;

    // Every value at once, in this order; the record becomes `current`.
    GameInputEvent(engine::Vector2 leftStick, engine::Vector2 rightStick,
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
                   bool disguiseDown, bool anyKey);

    static const GameInputEvent& current() { return current_; }

    // Publishes this record again.
    void Validate() const { current_ = *this; }
    // Publishes a blank record so that later readers in this frame see no input; this record
    // keeps its values.
    void Consume() const { current_ = GameInputEvent(); }

    // The press test of one game key; directions test the stick's sign.
    bool GetGameInputDown(GameKeyTypes key) const;

    bool Equals(const GameInputEvent& other) const;

    engine::Vector2 leftStick() const { return leftStick_; }
    engine::Vector2 rightStick() const { return rightStick_; }
    bool anyActionDown() const { return anyActionDown_; }
    bool anyKey() const { return anyKey_; }
    bool movementChangeHold() const { return movementChangeHold_; }
    bool movementChangeDown() const { return movementChangeDown_; }
    bool movementChangeUp() const { return movementChangeUp_; }
    bool actionButtonHold() const { return actionButtonHold_; }
    bool actionButtonDown() const { return actionButtonDown_; }
    bool actionButtonUp() const { return actionButtonUp_; }
    bool holdTouchDown() const { return holdTouchDown_; }
    bool holdTouchHold() const { return holdTouchHold_; }
    bool holdTouchUp() const { return holdTouchUp_; }
    bool tapButtonDown() const { return tapButtonDown_; }
    bool tapButtonUp() const { return tapButtonUp_; }
    bool tapButtonHold() const { return tapButtonHold_; }
    bool specialActionHold() const { return specialActionHold_; }
    bool specialActionDown() const { return specialActionDown_; }
    bool specialActionUp() const { return specialActionUp_; }
    bool characterSwitch() const { return characterSwitch_; }
    bool characterSwitchDown() const { return characterSwitchDown_; }
    bool characterSwitchUp() const { return characterSwitchUp_; }
    bool exchange() const { return exchange_; }
    bool exchangeDown() const { return exchangeDown_; }
    bool exchangeUp() const { return exchangeUp_; }
    bool steal() const { return steal_; }
    bool stealDown() const { return stealDown_; }
    bool stealUp() const { return stealUp_; }
    bool light() const { return light_; }
    bool lightDown() const { return lightDown_; }
    bool lightUp() const { return lightUp_; }
    bool start() const { return start_; }
    bool startDown() const { return startDown_; }
    bool startUp() const { return startUp_; }
    float aimTrigger() const { return aimTrigger_; }
    bool disguiseDown() const { return disguiseDown_; }

private:
    static GameInputEvent current_;

    engine::Vector2 leftStick_;
    engine::Vector2 rightStick_;
    bool anyActionDown_ = false;
    bool anyKey_ = false;
    bool movementChangeHold_ = false, movementChangeDown_ = false, movementChangeUp_ = false;
    bool actionButtonHold_ = false, actionButtonDown_ = false, actionButtonUp_ = false;
    bool holdTouchDown_ = false, holdTouchHold_ = false, holdTouchUp_ = false;
    bool tapButtonDown_ = false, tapButtonUp_ = false, tapButtonHold_ = false;
    bool specialActionHold_ = false, specialActionDown_ = false, specialActionUp_ = false;
    bool characterSwitch_ = false, characterSwitchDown_ = false, characterSwitchUp_ = false;
    bool exchange_ = false, exchangeDown_ = false, exchangeUp_ = false;
    bool steal_ = false, stealDown_ = false, stealUp_ = false;
    bool light_ = false, lightDown_ = false, lightUp_ = false;
    bool start_ = false, startDown_ = false, startUp_ = false;
    float aimTrigger_ = 0;
    bool disguiseDown_ = false;
};

inline GameInputEvent GameInputEvent::current_{};

}  // namespace tavlin
