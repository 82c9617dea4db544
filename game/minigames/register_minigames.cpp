#include "game/minigames/register_minigames.h"

#include "engine/scene/component_registry.h"
#include "game/minigames/light_generator.h"
#include "game/minigames/mirror.h"

namespace tavlin {

void RegisterMinigamesComponents() {
    engine::ComponentRegistry::Register<LightGenerator>("LightGenerator");
    engine::ComponentRegistry::Register<Mirror>("Mirror");
}

}  // namespace tavlin
