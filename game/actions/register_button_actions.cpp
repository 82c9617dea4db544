/*
 * Binds the button, handle, wheel, lever and platform return actions to the names the component
 * registry knows them by. It is one flat list that keeps no state of its own, and a new action of
 * these families gets its entry here.
 */
#include "engine/scene/component_registry.h"
#include "game/actions/button_actions.h"
#include "game/actions/ga_player_2player_button.h"
#include "game/actions/lever_actions.h"
#include "game/actions/register_actions.h"
#include "game/actions/wheel_actions.h"
#include "game/characters/animations.h"              // the fields' types, complete for the registry
#include "game/characters/animations_container.h"
#include "game/characters/character_controler.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/mechanisms/get_on_platform.h"

namespace tavlin {

void RegisterButtonActionComponents() {
    using engine::ComponentRegistry;
    // The string is independent of the type argument, so the compiler does not notice a mismatch.
    // Renaming a class must leave its saved name alone.
    ComponentRegistry::Register<GA_Button>("GA_Button");
    ComponentRegistry::Register<GA_Player_2Player_Button>("GA_Player_2Player_Button");
    ComponentRegistry::Register<GA_Handle>("GA_Handle");
    ComponentRegistry::Register<GA_Turn_Wheel>("GA_Turn_Wheel");
    ComponentRegistry::Register<GA_Locomotive_Turn_Wheel>("GA_Locomotive_Turn_Wheel");
    ComponentRegistry::Register<GA_Move_Two_Levers>("GA_Move_Two_Levers");
    ComponentRegistry::Register<GA_MegaComputer_Turn>("GA_MegaComputer_Turn");
    ComponentRegistry::Register<GA_GetBackOnPlatform>("GA_GetBackOnPlatform");
}

}  // namespace tavlin
