#pragma once
// GirlStates: the girl's state machine as the overlays see it (the light counter listens to
// it). The children install the answer when the first of them wakes; until then, and while
// there is no girl, there is no machine. InTheDark marks the state of the girl standing in the
// dark, so a class derived from that state is known by the same mark.
#include "game/core/state_machine.h"

namespace tavlin {

class CharacterControler;

class InTheDark {
public:
    virtual ~InTheDark() = default;
};

class GirlStates {
public:
    using Machine = StateMachine<CharacterControler>;

    // The girl's machine while she exists, or null.
    static Machine* machine() { return source_ ? source_() : nullptr; }
    static bool InTheDark(const StatePtr<CharacterControler>& state) {
        return dynamic_cast<const tavlin::InTheDark*>(state.get()) != nullptr;
    }

    // For the children: where the machine is found.
    static void SetSource(Machine* (*source)()) { source_ = source; }

private:
    static inline Machine* (*source_)() = nullptr;
};

}  // namespace tavlin
