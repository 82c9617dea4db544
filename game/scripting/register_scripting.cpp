#include "game/scripting/register_scripting.h"

#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "game/scripting/blackboard.h"
#include "game/scripting/blackboard_actions.h"
#include "game/scripting/blackboard_case.h"
#include "game/scripting/collider_messenger.h"
#include "game/scripting/condition_actions.h"
#include "game/scripting/flow_actions.h"
#include "game/scripting/game_start_action.h"
#include "game/scripting/gameplay_action.h"
#include "game/scripting/multi_trigger_event_listener.h"
#include "game/scripting/trigger_event_listener.h"
#include "game/scripting/trigger_events_dispatcher.h"

namespace tavlin {

void RegisterScriptingComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameplayAction>("GameplayAction");
    ComponentRegistry::Register<GameStartAction>("GameStartAction");
    ComponentRegistry::Register<TriggerEventsDispatcher>("TriggerEventsDispatcher");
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

    // The bus, the zone names and the blackboard registry live for a run.
    engine::Engine::AddResetHook("Scripting", [] {
        TriggerEventsDispatcher::ResetStatics();
        Blackboard::ResetStatics();
    });
}

}  // namespace tavlin
