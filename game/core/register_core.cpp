/*
 * Makes UpdateManager known to the engine's component registry under that name.
 */
#include "game/core/register_core.h"

#include "engine/scene/component_registry.h"
#include "game/core/update_manager.h"

namespace tavlin {

void RegisterCoreComponents() {
    engine::ComponentRegistry::Register<UpdateManager>("UpdateManager");
}

}  // namespace tavlin
