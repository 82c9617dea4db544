#include "game/mechanisms/register_mechanisms.h"

#include "engine/scene/component_registry.h"
#include "game/mechanisms/item_behavior.h"

namespace tavlin {

void RegisterMechanismComponents() { engine::ComponentRegistry::Register<ItemBehavior>("ItemBehavior"); }

}  // namespace tavlin
