/*
 * Hands component classes to the engine's registry, pairing each class with a text name.
 * RegisterActionComponents runs straight down its list, one Register call per class, and passes
 * control to three helper functions on the way. A class needs its full declaration here because
 * Register takes it as a template argument. An action header may only forward-declare the class a
 * Ref field points to, so headers of cameras, characters and mechanisms stand beside those of the
 * actions.
 */
#include "game/actions/register_actions.h"

// The types the actions' fields refer to are included complete for their registration.
#include "engine/scene/component_registry.h"
#include "game/actions/animation_actions.h"
#include "game/actions/child_state_actions.h"
#include "game/actions/conveyor_actions.h"
#include "game/actions/enable_spawn_actions.h"
#include "game/actions/ga_burn_doll.h"
#include "game/actions/ga_move_object.h"
#include "game/actions/ga_play_anim.h"
#include "game/actions/ga_set_camera_preview.h"
#include "game/actions/ga_start_telescope.h"
#include "game/actions/input_control_actions.h"
#include "game/actions/item_actions.h"
#include "game/actions/object_actions.h"
#include "game/actions/scale_order_actions.h"
#include "game/camera/pelvorn.h"
#include "game/camera/telescope_movement.h"
#include "game/camera/trip_camera.h"
#include "game/characters/animations.h"
#include "game/characters/arm_follower.h"
#include "game/characters/disguise_controller.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/enemies/hiding_place.h"
#include "game/mechanisms/escapable_blocker.h"
#include "game/mechanisms/item_behavior.h"
#include "game/actions/ga_get_on_bike.h"
#include "game/actions/ride_starters.h"
#include "game/mechanisms/moving_object.h"
#include "game/mechanisms/teleporter_simplified.h"
#include "game/minigames/dance_notes.h"

namespace tavlin {

// Each Register call stands alone: the class is the template argument, and the text beside it is a
// plain literal that the compiler does not compare with the class name. In this list the two are
// spelled alike, so a rename has to touch both to keep that. A new class needs its own line even
// if it derives from one already listed, since the template is given just the one type. The
// function keeps no record of having run, so a second call would pass the same names again.
void RegisterActionComponents() {
    using engine::ComponentRegistry;
    // Input control.
    ComponentRegistry::Register<GA_Player_Remove_Input>("GA_Player_Remove_Input");
    ComponentRegistry::Register<GA_Player_Regain_Input>("GA_Player_Regain_Input");
    // This name begins with the whole of the name above it, but the two are separate entries;
    // match the full text when searching or editing.
    ComponentRegistry::Register<GA_Player_Regain_Input_For_Dummies>("GA_Player_Regain_Input_For_Dummies");
    ComponentRegistry::Register<GA_RegainTargetInput>("GA_RegainTargetInput");
    ComponentRegistry::Register<GA_Disguise_Regain_Input>("GA_Disguise_Regain_Input");
    ComponentRegistry::Register<GA_Force_Disguise>("GA_Force_Disguise");
    ComponentRegistry::Register<GA_Disguise_Allow_Takeoff>("GA_Disguise_Allow_Takeoff");
    ComponentRegistry::Register<GA_Disguise_Prevent_Takeoff>("GA_Disguise_Prevent_Takeoff");
    ComponentRegistry::Register<GA_LockPlayersInScreen>("GA_LockPlayersInScreen");
    ComponentRegistry::Register<GA_WalkOnlyRight>("GA_WalkOnlyRight");
    ComponentRegistry::Register<GA_Prevent_Arrest>("GA_Prevent_Arrest");
    ComponentRegistry::Register<GA_Switch_Escapable_Off>("GA_Switch_Escapable_Off");
    ComponentRegistry::Register<GA_Switch_Escapable_On>("GA_Switch_Escapable_On");
    // The wall those two switch; no other part registers it yet.
    ComponentRegistry::Register<EscapableBlocker>("EscapableBlocker");
    // Child states.
    ComponentRegistry::Register<GA_Player_Set_State>("GA_Player_Set_State");
    // The spelling StateContructor is the class's own and the literal repeats it. Changing the
    // literal alone would still compile, yet the class would then be registered under a different
    // name.
    ComponentRegistry::Register<StateContructor>("StateContructor");
    ComponentRegistry::Register<GA_SetNewState>("GA_SetNewState");
    ComponentRegistry::Register<GA_Player_GoTo>("GA_Player_GoTo");
    ComponentRegistry::Register<GA_Player_Interaction>("GA_Player_Interaction");
    ComponentRegistry::Register<GA_Player_Do_Action>("GA_Player_Do_Action");
    ComponentRegistry::Register<GA_Player_Mode_Set>("GA_Player_Mode_Set");
    ComponentRegistry::Register<GA_Player_Pair_Set>("GA_Player_Pair_Set");
    ComponentRegistry::Register<GA_Player_CantPair>("GA_Player_CantPair");
    ComponentRegistry::Register<GA_Player_CantUnpair>("GA_Player_CantUnpair");
    ComponentRegistry::Register<GA_Player_Can_Change_Into>("GA_Player_Can_Change_Into");
    ComponentRegistry::Register<GA_Player_Change_Red>("GA_Player_Change_Red");
    ComponentRegistry::Register<GA_Player_Set_Body_Type>("GA_Player_Set_Body_Type");
    // GA_Player_Set_Body_Type above and GA_ChangeBodyType are two classes with two entries, so
    // neither line can stand in for the other.
    ComponentRegistry::Register<GA_ChangeBodyType>("GA_ChangeBodyType");
    ComponentRegistry::Register<GA_Player_Set_Movement_Type>("GA_Player_Set_Movement_Type");
    ComponentRegistry::Register<GA_SetCharacterFacing>("GA_SetCharacterFacing");
    ComponentRegistry::Register<GA_StopHoldingHands>("GA_StopHoldingHands");
    ComponentRegistry::Register<GA_SetCustomHoldHandsPointer>("GA_SetCustomHoldHandsPointer");
    ComponentRegistry::Register<GA_StopChildrenIdleAnims>("GA_StopChildrenIdleAnims");
    ComponentRegistry::Register<GA_MarkSelectedCharacter>("GA_MarkSelectedCharacter");
    ComponentRegistry::Register<GA_SetTeleport>("GA_SetTeleport");
    ComponentRegistry::Register<GA_Player_Dance>("GA_Player_Dance");
    ComponentRegistry::Register<GA_Player_Dance_Tutorial>("GA_Player_Dance_Tutorial");
    ComponentRegistry::Register<GA_Player_SlingMirror_Enable>("GA_Player_SlingMirror_Enable");
    ComponentRegistry::Register<GA_LockUnlockMirrorAim>("GA_LockUnlockMirrorAim");
    ComponentRegistry::Register<GA_Change_Camera_Aim_Assist>("GA_Change_Camera_Aim_Assist");
    ComponentRegistry::Register<GA_Resize_CheckTopple>("GA_Resize_CheckTopple");
    ComponentRegistry::Register<GA_Resize_RectSwipe>("GA_Resize_RectSwipe");
    ComponentRegistry::Register<GA_Set_Rod>("GA_Set_Rod");
    // Items and burning figures.
    ComponentRegistry::Register<GA_Burn_Doll>("GA_Burn_Doll");
    ComponentRegistry::Register<GA_Unburn_Doll>("GA_Unburn_Doll");
    ComponentRegistry::Register<GA_Drop_Item>("GA_Drop_Item");
    ComponentRegistry::Register<GA_Exchange_Item>("GA_Exchange_Item");
    ComponentRegistry::Register<GA_Hang_Item>("GA_Hang_Item");
    ComponentRegistry::Register<GA_Item_Set_Parent>("GA_Item_Set_Parent");
    ComponentRegistry::Register<GA_Item_Set_Pickup_Glitter>("GA_Item_Set_Pickup_Glitter");
    ComponentRegistry::Register<GA_Pick_Up_Extra>("GA_Pick_Up_Extra");
    ComponentRegistry::Register<GA_Player_Pick_Item>("GA_Player_Pick_Item");
    // Object moves, turns and animations.
    ComponentRegistry::Register<GA_Move_Object>("GA_Move_Object");
    // Only part of this class's state goes through Fields: speed, rotateTo, target, direction,
    // onEnd and useTween, after the base class's own. The routine handle and the two start flags
    // are left out; they describe a turn in progress, which the save record covers with
    // moveIsRunning.
    ComponentRegistry::Register<GA_Rotate_To>("GA_Rotate_To");
    // Its Fields passes the movingObject reference but leaves out starting, which Start fills from
    // the objects' positions. That reference has the type Moving_Object, so that class is
    // registered in this group as well.
    ComponentRegistry::Register<GA_Object_Moving_Start>("GA_Object_Moving_Start");
    // Both of its references are to plain game objects, so unlike the action above it brings no
    // further component class into the list.
    ComponentRegistry::Register<GA_Object_Set_Parent>("GA_Object_Set_Parent");
    // The takeover GA_Object_Moving_Start starts; no other part registers it yet.
    ComponentRegistry::Register<Moving_Object>("Moving_Object");
    ComponentRegistry::Register<GA_Play_Anim>("GA_Play_Anim");
    ComponentRegistry::Register<GA_Play_Anim_Other_Track>("GA_Play_Anim_Other_Track");
    ComponentRegistry::Register<GA_Play_Animator>("GA_Play_Animator");
    ComponentRegistry::Register<GA_Animation_Clear_Tracks>("GA_Animation_Clear_Tracks");
    ComponentRegistry::Register<GA_AnimationTimeScale>("GA_AnimationTimeScale");
    ComponentRegistry::Register<GA_All_Time_Scale>("GA_All_Time_Scale");
    ComponentRegistry::Register<GA_Change_Skin>("GA_Change_Skin");
    ComponentRegistry::Register<GA_Change_Skeleton_Slot>("GA_Change_Skeleton_Slot");
    ComponentRegistry::Register<GA_ChangeUpperBodyAnim>("GA_ChangeUpperBodyAnim");
    ComponentRegistry::Register<GA_Skeleton_Fade>("GA_Skeleton_Fade");
    ComponentRegistry::Register<GA_Skeleton_Shade>("GA_Skeleton_Shade");
    ComponentRegistry::Register<GA_SetAnimationMute>("GA_SetAnimationMute");
    ComponentRegistry::Register<GA_Randomizer_Start_Animation>("GA_Randomizer_Start_Animation");
    ComponentRegistry::Register<GA_Fade_Shadow>("GA_Fade_Shadow");
    ComponentRegistry::Register<GA_FreezeShadow>("GA_FreezeShadow");
    // Size, drawing order, layers and the ground offset.
    ComponentRegistry::Register<GA_Change_Scale>("GA_Change_Scale");
    // The single s in Progresive is in the class name as well, so a respelled literal would no
    // longer match it.
    ComponentRegistry::Register<GA_Change_Scale_Progresive>("GA_Change_Scale_Progresive");
    // This class lacks the GA_ prefix of its neighbours, as do StateContructor, EscapableBlocker,
    // Moving_Object and Spawn_Dym, so a search for that prefix does not find the whole list.
    ComponentRegistry::Register<Change_Scale_Trigger>("Change_Scale_Trigger");
    ComponentRegistry::Register<GA_Change_Order>("GA_Change_Order");
    ComponentRegistry::Register<GA_Layer_Change>("GA_Layer_Change");
    ComponentRegistry::Register<GA_Vertical_Offset_Change>("GA_Vertical_Offset_Change");
    // Switching, removing and spawning.
    ComponentRegistry::Register<GA_Enable>("GA_Enable");
    ComponentRegistry::Register<GA_Enable_False>("GA_Enable_False");
    // GA_Enable, GA_Enable_False and GA_Enable_True are three classes, not one class with a
    // setting, so each has an entry of its own.
    ComponentRegistry::Register<GA_Enable_True>("GA_Enable_True");
    ComponentRegistry::Register<GA_Destroy>("GA_Destroy");
    ComponentRegistry::Register<GA_DestroyParent>("GA_DestroyParent");
    ComponentRegistry::Register<GA_Spawn_Prefab>("GA_Spawn_Prefab");
    ComponentRegistry::Register<GA_SpawnOutsideScreen>("GA_SpawnOutsideScreen");
    ComponentRegistry::Register<GA_SpawnOutsideScreenIntervals>("GA_SpawnOutsideScreenIntervals");
    ComponentRegistry::Register<GA_StopOutsideScreenSpawn>("GA_StopOutsideScreenSpawn");
    ComponentRegistry::Register<GA_SetDymSpawn>("GA_SetDymSpawn");
    // The smoke spawner GA_SetDymSpawn switches; no other part registers it yet.
    ComponentRegistry::Register<Spawn_Dym>("Spawn_Dym");
    // The telescope and the camera preview.
    ComponentRegistry::Register<GA_Start_Telescope>("GA_Start_Telescope");
    ComponentRegistry::Register<GA_SetCameraPreview>("GA_SetCameraPreview");
    // A plain function call in the middle of the list: it runs after the camera preview entry and
    // before the conveyor entries. What it does is not visible as Register lines here, so look
    // into it before adding a button action, to avoid giving a name twice.
    RegisterButtonActionComponents();
    // The conveyor-belt section.
    ComponentRegistry::Register<GA_Start_Tasmociag>("GA_Start_Tasmociag");
    ComponentRegistry::Register<GA_RemoveFromConvBelt>("GA_RemoveFromConvBelt");
    // The rides.
    ComponentRegistry::Register<GA_Get_On_Bike>("GA_Get_On_Bike");
    ComponentRegistry::Register<GA_Player_Get_Off_Bike>("GA_Player_Get_Off_Bike");
    ComponentRegistry::Register<GA_Bike_CutScene1>("GA_Bike_CutScene1");
    ComponentRegistry::Register<GA_Bike_CutScene2>("GA_Bike_CutScene2");
    // The three cutscene entries differ only in the final digit, in both the template argument and
    // the literal, so a copied line needs the digit changed twice. With only the argument changed
    // it still compiles, and the new class goes in under the old name.
    ComponentRegistry::Register<GA_Bike_CutScene3>("GA_Bike_CutScene3");
    ComponentRegistry::Register<GA_Bike_Reset>("GA_Bike_Reset");
    ComponentRegistry::Register<GA_Change_Row_Speed>("GA_Change_Row_Speed");
    ComponentRegistry::Register<GA_Start_Drezyna>("GA_Start_Drezyna");
    ComponentRegistry::Register<GA_Drezyna_Loss_Control>("GA_Drezyna_Loss_Control");
    ComponentRegistry::Register<GA_Start_Wanna>("GA_Start_Wanna");
    ComponentRegistry::Register<GA_Wanna_Change>("GA_Wanna_Change");
    ComponentRegistry::Register<GA_Wanna_Lapanie>("GA_Wanna_Lapanie");
    // The last two steps are function calls, not entries, made after the Register lines above have
    // run. No result is checked on the way, so the caller gets no return value to tell success
    // from failure.
    RegisterScreenAndEnemyActionComponents();
    // GA_Platform, the two wheel stand actions, Npc_interaction and its enabler have no line in
    // this function, so renaming one of them needs no edit to this list.
    RegisterInteractionActionComponents();
}

}  // namespace tavlin
