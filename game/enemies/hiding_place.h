#pragma once
// HidingPlace: where a child hides from the enemies, as the prompts read it.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class GameplayAction;

class HidingPlace : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
    bool showButtonForGirlAlone = false;  // the girl alone still gets the prompt
    bool canAccomodateTwo = false;        // both children fit
    engine::Ref<GameplayAction> onGirlEntryWithoutBoy;  // the girl tries a place she cannot enter
    float onGirlWithoutBoyLastTime = -1e9f;             // when that last fired, seconds
    float onGirlWithoutBoyCooldownTime = 0;             // seconds between two firings
};

}  // namespace tavlin
