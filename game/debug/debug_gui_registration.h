#pragma once
// DebugGuiRegistration: one debug drawing function in the debug settings manager's list
// (OnGUIFunctions), taken out again when its owner goes. Without a manager nothing is added.
#include <functional>

#include "engine/object/ref.h"

namespace tavlin {

class DebugSettingsManager;

class DebugGuiRegistration {
public:
    DebugGuiRegistration() = default;
    DebugGuiRegistration(const DebugGuiRegistration&) = delete;
    DebugGuiRegistration& operator=(const DebugGuiRegistration&) = delete;
    ~DebugGuiRegistration() { Remove(); }

    // Adds draw to the present manager's list (once; a second call replaces the first).
    void Add(std::function<void()> draw);
    // Takes it out of the manager it was added to, when that manager still exists.
    void Remove();

private:
    engine::Ref<DebugSettingsManager> manager_;
    int token_ = 0;
};

}  // namespace tavlin
