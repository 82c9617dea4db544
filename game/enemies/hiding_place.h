#pragma once
// HidingPlace: where a child hides from the enemies, as the prompts read it.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"

namespace tavlin {

class HidingPlace : public engine::Behaviour {
public:
    engine::Vector3 visualButtonOffset;
    bool showButtonForGirlAlone = false;  // the girl alone still gets the prompt
    bool canAccomodateTwo = false;        // both children fit
};

}  // namespace tavlin
