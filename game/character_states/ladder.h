#pragma once
// Ladder and its end triggers, as far as the prompts read them: the low end shows the up
// prompt, the high end the down prompt.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class LadderTrigger;

class Ladder : public engine::Behaviour {
public:
    engine::Ref<LadderTrigger> lowTrigger;
    engine::Ref<LadderTrigger> highTrigger;
};

class LadderTrigger : public engine::Behaviour {
public:
    engine::Ref<Ladder> ladder;
    bool isEnabled = true;               // the end may be used now
    engine::Vector3 visualButtonOffset;  // prompt offset from the trigger
};

}  // namespace tavlin
