/*
 * Enters StageLoader in the component registry under its class name, apart from the other
 * components.
 */
#include "game/stage/register_stage.h"

#include "engine/scene/component_registry.h"
#include "game/stage/stage_loader.h"

namespace tavlin {

void RegisterStageComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<StageLoader>("StageLoader");
}

}  // namespace tavlin
