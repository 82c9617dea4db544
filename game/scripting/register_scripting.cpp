/*
 * Makes the scripting classes known to the engine's component registry and ties their static state
 * to the engine's reset. RegisterScriptingComponents enters the classes one by one under their
 * names, then adds a single reset hook. The hook matters because the trigger bus, the dispatcher
 * instance and the list of zone names are static members, which outlive the objects that fill
 * them. When the hook runs, it empties them together with the blackboard's static state, so that
 * publishers, listeners and zones of the next run start from nothing.
 */
#include "game/scripting/register_scripting.h"

#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "game/scripting/blackboard.h"
#include "game/scripting/blackboard_actions.h"
#include "game/scripting/blackboard_case.h"
#include "game/scripting/button_messenger.h"
#include "game/scripting/child_condition_actions.h"
#include "game/scripting/collider_messenger.h"
#include "game/scripting/condition_actions.h"
#include "game/scripting/flow_actions.h"
#include "game/scripting/game_flow_actions.h"
#include "game/scripting/game_start_action.h"
#include "game/scripting/gameplay_action.h"
#include "game/scripting/multi_trigger_event_listener.h"
#include "game/scripting/stealth_trigger.h"
#include "game/scripting/trigger_event_listener.h"
#include "game/scripting/trigger_events_dispatcher.h"
#include "game/scripting/trigger_messenger.h"

namespace tavlin {

// Every string here repeats its class name exactly, but the compiler checks only the template
// argument. A renamed class therefore needs its string looked at as well, and a misspelt string
// still builds. A class added to the folder needs its header included above and a line of its own
// here.
void RegisterScriptingComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameplayAction>("GameplayAction");
    ComponentRegistry::Register<GameStartAction>("GameStartAction");
    ComponentRegistry::Register<TriggerEventsDispatcher>("TriggerEventsDispatcher");
    ComponentRegistry::Register<TriggerMessenger>("TriggerMessenger");
    ComponentRegistry::Register<ButtonMessenger>("ButtonMessenger");
    ComponentRegistry::Register<StealthTrigger>("StealthTrigger");
    ComponentRegistry::Register<TriggerEventListener>("TriggerEventListener");
    ComponentRegistry::Register<MultiTriggerEventListener>("MultiTriggerEventListener");
    ComponentRegistry::Register<ColliderMessenger>("ColliderMessenger");
    ComponentRegistry::Register<Blackboard>("Blackboard");
    ComponentRegistry::Register<BlackboardCase>("BlackboardCase");
    ComponentRegistry::Register<GA_SetBlackboardVariable>("GA_SetBlackboardVariable");
    ComponentRegistry::Register<GA_ChangeBlackboardVariable>("GA_ChangeBlackboardVariable");
    ComponentRegistry::Register<GA_Multiple_Outputs>("GA_Multiple_Outputs");
    ComponentRegistry::Register<GA_Multiple_Trigger_Check>("GA_Multiple_Trigger_Check");
    ComponentRegistry::Register<GA_WhenPositionMatch>("GA_WhenPositionMatch");
    ComponentRegistry::Register<GA_Two_Way_Script>("GA_Two_Way_Script");
    ComponentRegistry::Register<GA_Player_Check_Inside>("GA_Player_Check_Inside");
    ComponentRegistry::Register<GA_Is_Bullet_Flying>("GA_Is_Bullet_Flying");
    ComponentRegistry::Register<GA_Locomotive_Feed_Trolley>("GA_Locomotive_Feed_Trolley");
    ComponentRegistry::Register<GA_Check_Item>("GA_Check_Item");
    ComponentRegistry::Register<GA_Player_Check_Run>("GA_Player_Check_Run");
    ComponentRegistry::Register<GA_Player_Check_Stealth>("GA_Player_Check_Stealth");
    ComponentRegistry::Register<GA_Player_Check_State>("GA_Player_Check_State");
    ComponentRegistry::Register<GA_Check_Pair>("GA_Check_Pair");
    ComponentRegistry::Register<GA_TriggerCheckpoint>("GA_TriggerCheckpoint");
    ComponentRegistry::Register<GA_LoadStage>("GA_LoadStage");
    ComponentRegistry::Register<GA_Game_Over>("GA_Game_Over");
    ComponentRegistry::Register<GA_Set_Achievement>("GA_Set_Achievement");
    ComponentRegistry::Register<GA_Set_Achievement_2>("GA_Set_Achievement_2");
    ComponentRegistry::Register<GA_SetAchievementMinigameHouse>("GA_SetAchievementMinigameHouse");
    ComponentRegistry::Register<GA_SetAchievementLightGirl>("GA_SetAchievementLightGirl");
    ComponentRegistry::Register<GA_ClearRun_Reset>("GA_ClearRun_Reset");
    ComponentRegistry::Register<GA_ClearRun_Submit>("GA_ClearRun_Submit");
    ComponentRegistry::Register<GA_Increment_Statistic>("GA_Increment_Statistic");
    ComponentRegistry::Register<GA_Increment_Statistic_2>("GA_Increment_Statistic_2");

    // The bus, the zone names and the blackboard registry live for a run.
    engine::Engine::AddResetHook("Scripting", [] {
        // Forgets the dispatcher and clears the bus in one call. Listeners subscribe through weak
        // handles, so entries left over from dead listeners would do nothing, yet the raise would
        // still walk them.
        TriggerEventsDispatcher::ResetStatics();
        Blackboard::ResetStatics();
        // Names are collected here over a whole run, across stage loads. Left in place, the names
        // of the last run would still be listed when the same zones register again.
        TriggerMessenger::nameList.clear();
    });
}

}  // namespace tavlin
