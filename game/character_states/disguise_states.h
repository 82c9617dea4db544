#pragma once
// The disguise's states that scripting installs; their steps are still the base ones.
#include "game/core/state_machine.h"

namespace tavlin {

class DisguiseController;

using DisguiseState = State<DisguiseController>;

// Walking in the disguise under the player's control.
class Disguise_State_FreeMove : public DisguiseState {};

// Putting the disguise on, after `waitTime` seconds.
class Disguise_State_PutOn : public DisguiseState {
public:
    explicit Disguise_State_PutOn(float waitTime = 0) : waitTime(waitTime) {}
    float waitTime;
};

}  // namespace tavlin
