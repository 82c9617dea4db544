#include "game/characters/register_characters.h"

#include "engine/scene/component_registry.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/ledge_block.h"
#include "game/characters/running_jump.h"
#include "game/characters/scripted_walker.h"
#include "game/characters/vertical_movement.h"

namespace tavlin {

void RegisterCharactersComponents() {
    engine::ComponentRegistry::Register<CharacterControler>("CharacterControler");
    engine::ComponentRegistry::Register<CharacterMotor>("CharacterMotor");
    engine::ComponentRegistry::Register<VerticalMovement>("VerticalMovement");
    engine::ComponentRegistry::Register<LedgeBlock>("LedgeBlock");
    engine::ComponentRegistry::Register<RunningJump>("RunningJump");
    engine::ComponentRegistry::Register<ScriptedWalker>("ScriptedWalker");
}

}  // namespace tavlin
