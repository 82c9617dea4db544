#pragma once
// State_LightGirl: the girl standing still in the dark until a light reaches her; `lastState`
// is the state she goes back to. Saved with the state it holds.
#include <string>

#include "game/character_states/child_state.h"
#include "game/core/girl_states.h"
#include "game/core/save_state.h"

namespace tavlin {

class State_LightGirl : public ChildState, public InTheDark, public ISaveState {
public:
    struct SaveData {
        std::string lastStateName;  // the held state's class name
        std::string lastStateJson;  // its own save text, empty when it keeps none
    };

    State_LightGirl() = default;
    explicit State_LightGirl(ChildStatePtr lastState) : lastState(std::move(lastState)) {}

    ChildStatePtr lastState;

    ChildStatePtr EnterState(CharacterControler& owner) override;

    std::string ProcessSave() override;
    // An empty text changes nothing. The held state is made only through the state registry;
    // an unknown name, or one naming this class again, counts as no name.
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
