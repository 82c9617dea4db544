#pragma once
// DisguiseController: the walking disguise both children wear together. For now it carries only
// what level scripting sets: its own state machine and whether it may be taken off.
#include "engine/object/behaviour.h"
#include "game/core/state_machine.h"

namespace tavlin {

class DisguiseController : public engine::Behaviour {
public:
    bool preventTakeOff = false;  // the children may not leave the disguise
    StateMachine<DisguiseController> stateMachine{*this, nullptr};

    template <class V> void Fields(V& v) { v("preventTakeOff", preventTakeOff); }
};

}  // namespace tavlin
