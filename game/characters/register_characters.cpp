/*
 * Enters the playable characters' components, the shade zones and the scripted walker in the
 * engine's component registry. It is one of several such functions: the animation kinds, the
 * children's animation parts and the events broadcaster are each registered by a function of their
 * own, so calling this one does not cover them.
 */
#include "game/characters/register_characters.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/scene/component_registry.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/disguise_controller.h"
#include "game/characters/character_message.h"
#include "game/characters/character_order_setting.h"
#include "game/characters/character_tutorial_controller.h"
#include "game/characters/modify_motor.h"
#include "game/characters/player_color_change.h"
#include "game/characters/skeleton_shade.h"
#include "game/scripting/gameplay_action.h"
#include "game/characters/character_motor.h"
#include "game/characters/ledge_block.h"
#include "game/characters/running_jump.h"
#include "game/characters/scripted_walker.h"
#include "game/characters/vertical_movement.h"

namespace tavlin {

void RegisterCharactersComponents() {
    // Each name is a literal that the compiler does not compare with the class beside it. A new
    // component needs its header included above and a line here, with the string copied exactly
    // from the class, as in the spelling `CharacterControler`.
    engine::ComponentRegistry::Register<CharacterControler>("CharacterControler");
    engine::ComponentRegistry::Register<DisguiseController>("DisguiseController");
    engine::ComponentRegistry::Register<CharacterTutorialController>("CharacterTutorialController");
    engine::ComponentRegistry::Register<CharacterMessage>("CharacterMessage");
    engine::ComponentRegistry::Register<CharacterOrderSetting>("CharacterOrderSetting");
    engine::ComponentRegistry::Register<PlayerColorChange>("PlayerColorChange");
    // Registered apart from `PlayerColorChange` because it is a separate behaviour and not derived
    // from it, although both share one header.
    engine::ComponentRegistry::Register<PlayerColorChangeMini>("PlayerColorChangeMini");
    engine::ComponentRegistry::Register<Skeleton_Shade>("Skeleton_Shade");
    engine::ComponentRegistry::Register<ModifyMotor>("ModifyMotor");
    engine::ComponentRegistry::Register<CharacterMotor>("CharacterMotor");
    engine::ComponentRegistry::Register<VerticalMovement>("VerticalMovement");
    engine::ComponentRegistry::Register<LedgeBlock>("LedgeBlock");
    engine::ComponentRegistry::Register<RunningJump>("RunningJump");
    engine::ComponentRegistry::Register<ScriptedWalker>("ScriptedWalker");
}

}  // namespace tavlin
