#pragma once
// StateContructor: the base of components that build a child state for a scripted switch
// (GA_SetNewState hands it to the child's machine). The base builds none.
#include "engine/object/game_object.h"
#include "game/core/state_machine.h"

namespace tavlin {

class CharacterControler;

class StateContructor : public engine::Behaviour {
public:
    virtual StatePtr<CharacterControler> CreateTheState() { return nullptr; }
};

}  // namespace tavlin
