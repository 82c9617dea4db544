#include "game/save/register_save.h"

#include "engine/scene/component_registry.h"
#include "game/save/game_object_save.h"
#include "game/save/mono_guid.h"
#include "game/save/reference_table.h"
#include "game/save/save_game_object.h"

namespace tavlin {

void RegisterSaveComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameObjectSave>("GameObjectSave");
    ComponentRegistry::Register<ReferenceTable>("ReferenceTable");
    ComponentRegistry::Register<MonoGuid>("MonoGuid");
    ComponentRegistry::Register<SaveGameObject>("SaveGameObject");
}

}  // namespace tavlin
