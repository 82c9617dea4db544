#pragma once
// Save interfaces for states whose behaviour is not built yet.
// KeptTextState keeps the text of its record as it was given and gives it back, so a
// checkpoint written by a fuller version of the state is not lost on the way through.
// EmptyTextState saves nothing and takes nothing, for states that have no data to keep.
#include <string>

#include "game/core/state_machine.h"
#include "game/core/save_state.h"

namespace tavlin {

template <class T>
class KeptTextState : public State<T>, public ISaveState {
public:
    std::string ProcessSave() override { return text_; }
    void RestoreFromSave(const std::string& savedData) override { text_ = savedData; }

private:
    std::string text_;
};

template <class T>
class EmptyTextState : public State<T>, public ISaveState {
public:
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}
};

}  // namespace tavlin
