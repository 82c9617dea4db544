#include "game/mechanisms/register_mechanisms.h"

#include "engine/scene/component_registry.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/sling_shot.h"
#include "game/scripting/gameplay_action.h"  // Kill_Object reads its action field

namespace tavlin {

void RegisterMechanismsComponents() {
    engine::ComponentRegistry::Register<Platform>("Platform");
    engine::ComponentRegistry::Register<ItemBehavior>("ItemBehavior");
    engine::ComponentRegistry::Register<SlingShot>("SlingShot");
    engine::ComponentRegistry::Register<Kill_Object>("Kill_Object");
}

}  // namespace tavlin
