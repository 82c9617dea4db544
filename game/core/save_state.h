#pragma once
// ISaveState: what a stateful component gives a checkpoint. ProcessSave returns the
// component's record as JSON text; RestoreFromSave takes such a text back. An empty text means
// "no record": saving may return one, and restoring one changes nothing.
#include <string>

namespace tavlin {

class ISaveState {
public:
    virtual ~ISaveState() = default;
    virtual std::string ProcessSave() = 0;
    virtual void RestoreFromSave(const std::string& savedData) = 0;
};

}  // namespace tavlin
