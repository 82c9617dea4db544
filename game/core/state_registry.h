#pragma once
// The state registry: states by their saved class name, for every owner kind. Saved files
// name states by class, so only the closed list registered by each folder can be made; an
// unknown name is a logged error and gives none.
//   SerializeState: a state -> {name, its save text} ("" and "" for none; no text without
//     the save interface).
//   DeserializeState: {name, text} -> a new state that has been handed the text, or none.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/class_registry.h"
#include "game/core/state_machine.h"
#include "game/core/save_state.h"

namespace tavlin {

template <class T>
using StateRegistry = engine::ClassRegistry<State<T>>;

struct SerializedState {
    std::string name;
    std::string json;
};

template <class T>
SerializedState SerializeState(const State<T>* state) {
    SerializedState out;
    if (!state) return out;
    out.name = StateRegistry<T>::NameOf(*state);
    if (auto* saving = dynamic_cast<ISaveState*>(const_cast<State<T>*>(state))) out.json = saving->ProcessSave();
    return out;
}

template <class T>
StatePtr<T> DeserializeState(std::string_view stateName, const std::string& json) {
    std::unique_ptr<State<T>> made = StateRegistry<T>::Create(stateName);
    if (!made) return nullptr;
    if (auto* saving = dynamic_cast<ISaveState*>(made.get())) saving->RestoreFromSave(json);
    return StatePtr<T>(std::move(made));
}

// For a restore that cannot go on without the state: an unknown name throws.
template <class T>
StatePtr<T> RequireSavedState(const std::string& stateName, const std::string& json) {
    if (!StateRegistry<T>::Contains(stateName)) throw std::runtime_error("unknown state class '" + stateName + "'");
    return DeserializeState<T>(stateName, json);
}

}  // namespace tavlin
