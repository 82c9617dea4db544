/*
 * Fills the component registry with the actions through which scripts wait for keys, stop
 * platforms, drive the swing, command mechanisms and start minigames. One function makes all the
 * entries, each pairing a class with its name string, and nothing is kept here between calls. The
 * long include list belongs to the same job: a header whose types are not mentioned below can
 * still be needed, because a field of some registered action refers to a type it defines.
 */
#include "engine/scene/component_registry.h"
#include "game/actions/key_wait_actions.h"
#include "game/actions/mechanism_command_actions.h"
#include "game/actions/minigame_starters.h"
#include "game/actions/platform_stand_actions.h"
#include "game/actions/swing_actions.h"
#include "game/actions/register_actions.h"
#include "game/characters/character_controler.h"  // the fields' types, complete for the registry
#include "game/characters/animations.h"
#include "game/characters/vertical_movement.h"
#include "game/mechanisms/auto_door.h"
#include "game/mechanisms/breakable_ground.h"
#include "game/mechanisms/one_use_see_saw.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/swing.h"
#include "game/mechanisms/wiadro.h"
#include "game/minigames/light_generator.h"
#include "engine/render/camera.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/camera/pelvorn.h"
#include "game/mechanisms/interactive_objects.h"
#include "engine/animation/rotator.h"
#include "game/minigames/gravity_pad_game.h"
#include "game/minigames/clock_minigame.h"
#include "game/minigames/key_pad.h"
#include "game/minigames/dishes_game.h"
#include "game/minigames/machine_stand_ins.h"
#include "game/minigames/painting_game.h"
#include "game/minigames/pipe_minigame.h"
#include "game/minigames/tlok.h"
#include "game/minigames/minigame_house.h"
#include "game/minigames/phone_minigame.h"
#include "game/minigames/walizka.h"
#include "game/minigames/wall_minigame.h"
#include "game/minigames/robot_belly.h"
#include "game/minigames/skrzyneczka_minigame.h"

namespace tavlin {

// To add an action, include the header that defines it, include the types its fields refer to, and
// add one line under the matching group. The groups are only for reading; each line stands alone
// and uses no result of another.
void RegisterInteractionActionComponents() {
    using engine::ComponentRegistry;
    // Key waits, platform stops and wheel stands.
    ComponentRegistry::Register<GA_Player_Wait_For_Button>("GA_Player_Wait_For_Button");
    // The names mix underscores with joined words, as here and in GA_WheelOnStand below. Copy them
    // from the class instead of retyping them, since a slip inside the string still compiles.
    ComponentRegistry::Register<GA_Change_StateOfButton>("GA_Change_StateOfButton");
    ComponentRegistry::Register<GA_Wait_For_Light_Presses>("GA_Wait_For_Light_Presses");
    ComponentRegistry::Register<GA_Platform>("GA_Platform");
    ComponentRegistry::Register<GA_WheelOnStand>("GA_WheelOnStand");
    ComponentRegistry::Register<GA_WheelOnReturn>("GA_WheelOnReturn");
    // The swing.
    ComponentRegistry::Register<GA_Hustawka>("GA_Hustawka");
    // A separate class from GA_Hustawka with an entry of its own. The shared beginning of the two
    // names means nothing to the registration, so neither line covers the other.
    ComponentRegistry::Register<GA_Hustawka_Loop>("GA_Hustawka_Loop");
    // Listed with the swing and not beside GA_Button, which the button list registers; the two are
    // different types under different names.
    ComponentRegistry::Register<GA_Swing_Button>("GA_Swing_Button");
    ComponentRegistry::Register<GA_Swing_Start>("GA_Swing_Start");
    // Mechanism commands.
    ComponentRegistry::Register<GA_MoveLeft>("GA_MoveLeft");
    // Each direction is its own class, not one class with a direction field, so a script selects
    // the direction by the name it stores. All four entries have to stay.
    ComponentRegistry::Register<GA_MoveRight>("GA_MoveRight");
    ComponentRegistry::Register<GA_MoveUp>("GA_MoveUp");
    ComponentRegistry::Register<GA_MoveDown>("GA_MoveDown");
    ComponentRegistry::Register<GA_Use_Wiadro>("GA_Use_Wiadro");
    ComponentRegistry::Register<GA_Add_Coal>("GA_Add_Coal");
    ComponentRegistry::Register<GA_Add_Dynamite>("GA_Add_Dynamite");
    ComponentRegistry::Register<GA_Empty_Trolley>("GA_Empty_Trolley");
    ComponentRegistry::Register<GA_Reset_Coal>("GA_Reset_Coal");
    ComponentRegistry::Register<GA_Pliers_ClenchUnclench>("GA_Pliers_ClenchUnclench");
    // The three pliers commands are likewise three types, and dropping one line would take away
    // just that motion.
    ComponentRegistry::Register<GA_Pliers_Sideways>("GA_Pliers_Sideways");
    ComponentRegistry::Register<GA_Pliers_UpDown>("GA_Pliers_UpDown");
    ComponentRegistry::Register<GA_Tlok_Move>("GA_Tlok_Move");
    ComponentRegistry::Register<GA_PowerPad>("GA_PowerPad");
    ComponentRegistry::Register<GA_Manage_Door>("GA_Manage_Door");
    ComponentRegistry::Register<GA_LightGeneratorChangePush>("GA_LightGeneratorChangePush");
    ComponentRegistry::Register<GA_Turn_Off_Light>("GA_Turn_Off_Light");
    ComponentRegistry::Register<GA_Force_Auto_Update>("GA_Force_Auto_Update");
    ComponentRegistry::Register<GA_Special_Break>("GA_Special_Break");
    // Minigame starters.
    ComponentRegistry::Register<GA_Activate_House_Minigame>("GA_Activate_House_Minigame");
    ComponentRegistry::Register<GA_Dishes_Minigame>("GA_Dishes_Minigame");
    ComponentRegistry::Register<GA_Drag_Minigame>("GA_Drag_Minigame");
    ComponentRegistry::Register<GA_GravityPadGame>("GA_GravityPadGame");
    ComponentRegistry::Register<GA_PipeMinigameStart>("GA_PipeMinigameStart");
    ComponentRegistry::Register<GA_Start_Clock>("GA_Start_Clock");
    ComponentRegistry::Register<GA_Start_Printer>("GA_Start_Printer");
    ComponentRegistry::Register<GA_StartPrinterHandle>("GA_StartPrinterHandle");
    // This name begins with State, while the two printer entries above begin with Start. It
    // matches the class, so tidying the string alone would part it from the saved name.
    ComponentRegistry::Register<GA_StatePrinterButton>("GA_StatePrinterButton");
    ComponentRegistry::Register<GA_Start_Wire_Puzzle>("GA_Start_Wire_Puzzle");
    ComponentRegistry::Register<GA_End_Wire_Puzzle>("GA_End_Wire_Puzzle");
    ComponentRegistry::Register<GA_Wire_Computer_Add_Generator>("GA_Wire_Computer_Add_Generator");
    ComponentRegistry::Register<GA_Start_Zdjecie_Minigame>("GA_Start_Zdjecie_Minigame");
    ComponentRegistry::Register<GA_Wall_Minigame>("GA_Wall_Minigame");
    ComponentRegistry::Register<GA_StopWindow>("GA_StopWindow");
    ComponentRegistry::Register<GA_Pipe115>("GA_Pipe115");
    ComponentRegistry::Register<GA_Fill_Pipe>("GA_Fill_Pipe");
    ComponentRegistry::Register<GA_Use_Pad>("GA_Use_Pad");
    ComponentRegistry::Register<GA_Use_Skrzyneczka>("GA_Use_Skrzyneczka");
    ComponentRegistry::Register<GA_Start_RobotProgrammingRadio>("GA_Start_RobotProgrammingRadio");
    // Programing has one m here and two in the start entry above. Both strings follow their class
    // names exactly, and saved scripts depend on that spelling.
    ComponentRegistry::Register<GA_Stop_RobotProgramingRadio>("GA_Stop_RobotProgramingRadio");
    ComponentRegistry::Register<GA_Start_Belly>("GA_Start_Belly");
    ComponentRegistry::Register<GA_Start_Phone>("GA_Start_Phone");
    ComponentRegistry::Register<GA_Walizka>("GA_Walizka");
}

}  // namespace tavlin
