/*
 * Registers the three debug components with the engine's component registry, each under a string
 * equal to its class name, when RegisterDebugComponents is called.
 */
#include "game/debug/register_debug.h"

#include "engine/scene/component_registry.h"
#include "game/debug/debug_settings_manager.h"
#include "game/debug/my_log.h"
#include "game/debug/trigger_on_180_debugger.h"

namespace tavlin {

void RegisterDebugComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DebugSettingsManager>("DebugSettingsManager");
    ComponentRegistry::Register<MyLog>("MyLog");
    ComponentRegistry::Register<TriggerOn180Debugger>("TriggerOn180Debugger");
}

}  // namespace tavlin
