/*
 * Puts the game's component and state registrations behind one call. A static flag lets the work
 * run once per process; TavlinGame is registered directly and the remaining groups through their
 * own functions, in a fixed order that starts with core, stage and interface.
 */
#include "game/registration.h"

#include "engine/scene/component_registry.h"
#include "game/camera/register_order_layers.h"
#include "game/character_states/register_character_states.h"
#include "game/characters/register_character_events.h"
#include "game/audio/register_audio.h"
#include "game/characters/register_characters.h"
#include "game/characters/register_animations.h"
#include "game/core/register_core.h"
#include "game/input/register_input.h"
#include "game/input/register_touch.h"
#include "game/mechanisms/register_mechanisms.h"
#include "game/minigames/register_minigames.h"
#include "game/save/register_save.h"
#include "game/scripting/register_scripting.h"
#include "game/stage/register_services.h"
#include "game/camera/register_camera.h"
#include "game/enemies/register_enemies.h"
#include "game/ui/register_menus.h"
#include "game/debug/register_debug.h"
#include "game/actions/register_actions.h"
#include "game/stage/register_stage.h"
#include "game/stage/register_stage_flow.h"
#include "game/tavlin_game.h"
#include "game/ui/register_ui.h"
#include "game/characters/register_child_animation_parts.h"
#include "game/camera/scenery/register_scenery.h"
#include "game/actions/cutscene/register_cutscene.h"
#include "game/text/register_text.h"
#include "game/rides/register_rides.h"

namespace tavlin {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made from inside one of the groups returns at once
    // too. The flag has no lock, so calls must come from one thread.
    done = true;
    engine::ComponentRegistry::Register<TavlinGame>("TavlinGame");
    // Each group has its own header and function; a new group needs both its include above and a
    // call in this list to be registered along with the rest.
    RegisterCoreComponents();
    // What the root carries or adds when it first runs (input registers later, in its own list).
    RegisterStageComponents();
    RegisterUiComponents();
    RegisterCharacterEventsComponents();
    RegisterOrderLayerComponents();
    RegisterInputComponents();
    RegisterTouchComponents();
    RegisterSaveComponents();
    RegisterScriptingComponents();
    RegisterCharactersComponents();
    RegisterCharacterStates();
    RegisterMinigamesComponents();
    RegisterMechanismsComponents();
    RegisterAudioComponents();
    RegisterAnimationLayerComponents();
    RegisterCameraComponents();
    RegisterEnemyComponents();
    RegisterMenusComponents();
    RegisterDebugComponents();
    RegisterServicesComponents();
    RegisterActionComponents();
    RegisterStageFlowComponents();
    RegisterChildAnimationParts();
    RegisterSceneryComponents();
    RegisterCutsceneComponents();
    RegisterTextComponents();
    RegisterRideComponents();
}

}  // namespace tavlin
