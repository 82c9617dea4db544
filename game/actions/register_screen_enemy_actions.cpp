/*
 * Registers the actions that work on what the player sees and on who the player meets: cameras,
 * fades, prompts, enemies, dogs, bystanders and drones. Most entries are made directly, by pairing
 * a class with its name. Two groups go through helper functions instead, the dimming action in the
 * middle and the boss and bomb actions at the end, so their classes are not named here. A few
 * entries are not scripted actions but components that those actions work with.
 */
#include "game/actions/register_actions.h"

// The types the actions' fields refer to are included complete for their registration.
#include "engine/scene/component_registry.h"
#include "game/actions/boss_bomb_actions.h"
#include "game/actions/camera_actions.h"
#include "game/actions/dog_actions.h"
#include "game/actions/drone_actions.h"
#include "game/actions/drone_cloud.h"
#include "game/actions/enemy_actions.h"
#include "game/actions/fade_actions.h"
#include "game/actions/ga_dim_background.h"
#include "game/actions/npc_interaction.h"
#include "game/actions/screen_actions.h"
#include "game/camera/camera_agent.h"
#include "game/camera/camera_path.h"
#include "game/camera/follow/pelvorn_cinematics.h"
#include "game/camera/follow/pelvorn_letterbox.h"
#include "game/camera/image_effects.h"
#include "game/camera/pelvorn.h"
#include "game/characters/character_controler.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/ai_path_point.h"
#include "game/enemies/creatures/dog_controller.h"
#include "game/enemies/drone_controller.h"
#include "game/enemies/drones/attack_drones_spawner.h"
#include "game/enemies/drones/drone_points.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/stone_beheviour.h"
#include "game/minigames/background_fish.h"
#include "game/hud/chat_bubbles_component.h"
#include "game/hud/full_screen_image_canvas.h"
#include "game/hud/sprite_canvas_target.h"
#include "game/hud/tutorial_text.h"

namespace tavlin {

// Look for an action in the two helper calls as well before deciding that it has no entry. Adding
// a direct line for a type that a helper already registers would give it two places to maintain.
void RegisterScreenAndEnemyActionComponents() {
    using engine::ComponentRegistry;
    // Camera and fades.
    ComponentRegistry::Register<GA_Set_Current_Camera>("GA_Set_Current_Camera");
    // Three entries with similar names, this one and its two neighbours, are distinct classes; a
    // script's stored name decides which of them it gets.
    ComponentRegistry::Register<GA_Set_Camera_To_Target>("GA_Set_Camera_To_Target");
    ComponentRegistry::Register<GA_Camera_Change>("GA_Camera_Change");
    ComponentRegistry::Register<GA_FocusCinematicTarget>("GA_FocusCinematicTarget");
    ComponentRegistry::Register<GA_Transition_Fade>("GA_Transition_Fade");
    ComponentRegistry::Register<GA_FadeAdvanced>("GA_FadeAdvanced");
    ComponentRegistry::Register<GA_Screen_Overlay>("GA_Screen_Overlay");
    // The dimming action where the light pass is built, and the colour grade it switches, which
    // no other part registers yet.
    RegisterDimBackgroundComponent();
    // A component and not an action, hence the missing GA_ prefix. If another part takes over its
    // registration, remove this line so that the type keeps one owner.
    ComponentRegistry::Register<ColorCorrectionLookup>("ColorCorrectionLookup");
    ComponentRegistry::Register<GA_Check_Background>("GA_Check_Background");
    // The duel's fish that one reads; no other part registers it yet.
    ComponentRegistry::Register<BackgroundFish>("BackgroundFish");
    // Prompts, tutorials and the screen.
    ComponentRegistry::Register<GA_Change_Tutorial_Sprite>("GA_Change_Tutorial_Sprite");
    ComponentRegistry::Register<GA_Change_Tutorial_Text>("GA_Change_Tutorial_Text");
    ComponentRegistry::Register<GA_Show_Button>("GA_Show_Button");
    ComponentRegistry::Register<GA_Show_Fullscreen_Image>("GA_Show_Fullscreen_Image");
    ComponentRegistry::Register<GA_Show_Hand>("GA_Show_Hand");
    ComponentRegistry::Register<GA_UseChatBubbles>("GA_UseChatBubbles");
    ComponentRegistry::Register<GA_UseIntersceneMovie>("GA_UseIntersceneMovie");
    ComponentRegistry::Register<GA_EndGameCredits>("GA_EndGameCredits");
    ComponentRegistry::Register<GA_Show_Prompt>("GA_Show_Prompt");
    // Enemies, dogs and bystanders.
    ComponentRegistry::Register<GA_SetBehaviourForVisible>("GA_SetBehaviourForVisible");
    ComponentRegistry::Register<GA_Enemy_Move>("GA_Enemy_Move");
    ComponentRegistry::Register<GA_Enemy_FakeChase>("GA_Enemy_FakeChase");
    ComponentRegistry::Register<GA_Enemy_Pickup>("GA_Enemy_Pickup");
    ComponentRegistry::Register<GA_Enemy_Set_Behaviour>("GA_Enemy_Set_Behaviour");
    // Separate from GA_Enemy_Set_Behaviour above: permanence is chosen by the class a script
    // names, not by a flag passed here.
    ComponentRegistry::Register<GA_Enemy_Set_Permanent_Behaviour>("GA_Enemy_Set_Permanent_Behaviour");
    ComponentRegistry::Register<GA_Dog_Chase>("GA_Dog_Chase");
    ComponentRegistry::Register<GA_Dog_Idle>("GA_Dog_Idle");
    ComponentRegistry::Register<GA_Dog_Walking>("GA_Dog_Walking");
    ComponentRegistry::Register<GA_Npc_Interaction_Enabler>("GA_Npc_Interaction_Enabler");
    // The only entry of this group without the GA_ prefix, and its second word starts with a small
    // letter, unlike in the enabler above. The string follows the class name as it is.
    ComponentRegistry::Register<Npc_interaction>("Npc_interaction");
    // Drones and the drone cloud.
    ComponentRegistry::Register<GA_MoveDrone>("GA_MoveDrone");
    ComponentRegistry::Register<GA_SetDroneAnimation>("GA_SetDroneAnimation");
    ComponentRegistry::Register<GA_SetDroneWaypoint>("GA_SetDroneWaypoint");
    ComponentRegistry::Register<GA_ResetDroneAnimationOverride>("GA_ResetDroneAnimationOverride");
    ComponentRegistry::Register<GA_ResetDroneRadar>("GA_ResetDroneRadar");
    ComponentRegistry::Register<GA_DronesRadarOverride>("GA_DronesRadarOverride");
    // Disactivate is the spelling used by the class and by the saved name alike, so it has to stay
    // in both.
    ComponentRegistry::Register<GA_ActivateDisactivateDrone>("GA_ActivateDisactivateDrone");
    ComponentRegistry::Register<GA_SetBehaviourFromDrone>("GA_SetBehaviourFromDrone");
    ComponentRegistry::Register<GA_Start_Drone_Cloud>("GA_Start_Drone_Cloud");
    ComponentRegistry::Register<GA_Dron_Activate_Zeta_Protocol>("GA_Dron_Activate_Zeta_Protocol");
    // The boss and the bomb, where they are built.
    RegisterBossAndBombActionComponents();
}

}  // namespace tavlin
