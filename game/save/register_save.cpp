/*
 * Makes the save folder's components known to the engine's component registry, each under a text
 * equal to its class name. A component class added to this folder needs its own line here to be
 * registered with the others.
 */
#include "game/save/register_save.h"

#include "engine/scene/component_registry.h"
#include "game/save/checkpoint_data.h"
#include "game/save/checkpoint_trigger.h"
#include "game/save/game_object_save.h"
#include "game/save/mono_guid.h"
#include "game/save/reference_table.h"
#include "game/save/save_game_object.h"
#include "game/save/sprite_renderer_save.h"

namespace tavlin {

void RegisterSaveComponents() {
    using engine::ComponentRegistry;
    // The names are separate literals, so renaming a class leaves its registered name unchanged.
    ComponentRegistry::Register<GameObjectSave>("GameObjectSave");
    ComponentRegistry::Register<ReferenceTable>("ReferenceTable");
    ComponentRegistry::Register<MonoGuid>("MonoGuid");
    ComponentRegistry::Register<SaveGameObject>("SaveGameObject");
    ComponentRegistry::Register<CheckpointData>("CheckpointData");
    ComponentRegistry::Register<CheckpointTrigger>("CheckpointTrigger");
    ComponentRegistry::Register<SpriteRendererSave>("SpriteRendererSave");
}

}  // namespace tavlin
