#include "game/scripting/register_scripting.h"

#include "engine/scene/component_registry.h"
#include "game/scripting/game_start_action.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void RegisterScriptingComponents() {
    engine::ComponentRegistry::Register<GameplayAction>("GameplayAction");
    engine::ComponentRegistry::Register<GameStartAction>("GameStartAction");
}

}  // namespace tavlin
