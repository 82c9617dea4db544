#pragma once
// The states of a child: every one derives from State<CharacterControler>. States are known by
// their registered class name: the controller's tables test a state's exact class by it and
// the checkpoint records name states by it.
#include <string>

#include "engine/scene/class_registry.h"
#include "game/character_states/register_character_states.h"
#include "game/core/state_machine.h"

namespace tavlin {

class CharacterControler;

using ChildState = State<CharacterControler>;
using ChildStatePtr = StatePtr<CharacterControler>;
using ChildStateRegistry = engine::ClassRegistry<ChildState>;

// A state class, as its registered name.
using StateClass = std::string;

// The registered name of the state's exact class; empty for no state or an unregistered class.
inline const std::string& StateClassOf(const ChildState* state) {
    static const std::string none;
    return state ? ChildStateRegistry::NameOf(*state) : none;
}
template <class S>
const std::string& StateClassName() {
    return ChildStateRegistry::NameOf<S>();
}

}  // namespace tavlin
