#include "game/minigames/register_minigames.h"

#include "engine/scene/component_registry.h"
#include "game/minigames/light_generator.h"

namespace tavlin {

void RegisterMinigamesComponents() {
    engine::ComponentRegistry::Register<LightGenerator>("LightGenerator");
}

}  // namespace tavlin
