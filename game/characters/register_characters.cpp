#include "game/characters/register_characters.h"

#include "engine/scene/component_registry.h"
#include "game/characters/character_controler.h"

namespace tavlin {

void RegisterCharactersComponents() {
    engine::ComponentRegistry::Register<CharacterControler>("CharacterControler");
}

}  // namespace tavlin
