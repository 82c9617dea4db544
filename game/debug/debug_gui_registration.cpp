/*
 * Ties one drawing function to the debug manager by keeping the manager and the subscription token
 * together.
 */
#include "game/debug/debug_gui_registration.h"

#include "game/debug/debug_settings_manager.h"

namespace tavlin {

void DebugGuiRegistration::Add(std::function<void()> draw) {
    // The earlier function is dropped first, even if no manager is then found for the new one.
    Remove();
    DebugSettingsManager* manager = DebugSettingsManager::debugSettingsManager();
    if (!manager) return;
    manager_ = manager;
    token_ = manager->OnGUIFunctions.Subscribe(std::move(draw));
}

void DebugGuiRegistration::Remove() {
    if (DebugSettingsManager* manager = manager_.get(); manager && token_) manager->OnGUIFunctions.Unsubscribe(token_);
    manager_ = nullptr;
    token_ = 0;
}

}  // namespace tavlin
