/*
 * Fills the engine's component registry with the classes of the enemy code, pairing each class
 * with a text name. The work falls into two parts: a run of direct Register calls for the classes
 * spelled out here, then four calls that hand over to registration functions for states, drones
 * and creatures. It returns nothing and keeps no state of its own; the whole effect goes through
 * the registry's static calls.
 */
#include "game/enemies/register_enemies.h"

#include "engine/scene/component_registry.h"
#include "game/characters/animations.h"
#include "game/enemies/blinding_spot.h"
#include "game/enemies/blocker_trigger.h"
#include "game/enemies/hiding_place.h"
#include "game/enemies/policeman_light.h"
#include "game/enemies/narrow_spots.h"
#include "game/characters/character_controler.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/ai_behaviour_orders.h"
#include "game/enemies/ai_path_point.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "game/enemies/drone_controller.h"
#include "game/enemies/drone_states.h"
#include "game/enemies/creatures/register_creatures.h"
#include "game/enemies/drones/register_drones.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_order_starters.h"
#include "game/enemies/enemy_senses.h"
#include "game/enemies/enemy_setter.h"
#include "game/enemies/enemy_states.h"
#include "game/enemies/ground_angle.h"
#include "game/enemies/karabin_aim.h"
#include "game/mechanisms/item_behavior.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// There is no branch and no flag for having run, so a second call would repeat each registration.
// A new component of this folder needs its header included above and a line of its own here,
// unless one of the four functions at the end takes care of it.
void RegisterEnemyComponents() {
    using engine::ComponentRegistry;
    // The template argument and the string are independent: the compiler checks the class but not
    // the text, so a misspelt name still builds. In this list each string equals its class name
    // letter for letter, underscores included; renaming a class means deciding on its string too.
    ComponentRegistry::Register<EnemyController>("EnemyController");
    ComponentRegistry::Register<AI_Behaviour>("AI_Behaviour");
    ComponentRegistry::Register<KarabinAim>("KarabinAim");
    ComponentRegistry::Register<DroneController>("DroneController");
    ComponentRegistry::Register<DroneHelm>("DroneHelm");
    ComponentRegistry::Register<DroneRadar>("DroneRadar");
    ComponentRegistry::Register<Drone_SynchAtPoints>("Drone_SynchAtPoints");
    ComponentRegistry::Register<EnemySenses>("EnemySenses");
    ComponentRegistry::Register<AI_PermanentBehaviour>("AI_PermanentBehaviour");
    ComponentRegistry::Register<AI_Path_Point>("AI_Path_Point");
    ComponentRegistry::Register<StartBehaviour>("StartBehaviour");
    ComponentRegistry::Register<PlayerTrigger>("PlayerTrigger");
    ComponentRegistry::Register<GroundAngle>("GroundAngle");
    ComponentRegistry::Register<EnemySetter>("EnemySetter");
    ComponentRegistry::Register<AnimationEnemySetter>("AnimationEnemySetter");
    ComponentRegistry::Register<PolicemanAnimationSetter>("PolicemanAnimationSetter");
    // One call covers one class. AI_Behaviour has its entry further up, and that does not stand in
    // for the AI_Behaviour_ classes, which are each entered separately.
    ComponentRegistry::Register<AI_Behaviour_Aim>("AI_Behaviour_Aim");
    ComponentRegistry::Register<AI_Behaviour_Block>("AI_Behaviour_Block");
    ComponentRegistry::Register<AI_Behaviour_Bribe>("AI_Behaviour_Bribe");
    ComponentRegistry::Register<AI_Behaviour_Circle_Around>("AI_Behaviour_Circle_Around");
    ComponentRegistry::Register<AI_Behaviour_Die>("AI_Behaviour_Die");
    ComponentRegistry::Register<AI_Behaviour_Drone_Chase>("AI_Behaviour_Drone_Chase");
    ComponentRegistry::Register<AI_Behaviour_Drone_Chase_Phase2>("AI_Behaviour_Drone_Chase_Phase2");
    ComponentRegistry::Register<AI_Behaviour_Goto>("AI_Behaviour_Goto");
    ComponentRegistry::Register<AI_Behaviour_Goto_Drone>("AI_Behaviour_Goto_Drone");
    ComponentRegistry::Register<AI_Behaviour_Idle>("AI_Behaviour_Idle");
    ComponentRegistry::Register<AI_Behaviour_Play_Anim>("AI_Behaviour_Play_Anim");
    ComponentRegistry::Register<AI_Behaviour_Searching_Move>("AI_Behaviour_Searching_Move");
    ComponentRegistry::Register<AI_Behaviour_Sleep>("AI_Behaviour_Sleep");
    ComponentRegistry::Register<AI_Behaviour_Turning>("AI_Behaviour_Turning");
    ComponentRegistry::Register<BlindingSpot>("BlindingSpot");
    ComponentRegistry::Register<HidingPlace>("HidingPlace");
    ComponentRegistry::Register<NarrowSpot>("NarrowSpot");
    ComponentRegistry::Register<NarrowEntrance>("NarrowEntrance");
    ComponentRegistry::Register<PolicemanLight>("PolicemanLight");
    ComponentRegistry::Register<BlockerTrigger>("BlockerTrigger");
    // These four calls name no class here; what they enter is decided inside the functions.
    RegisterEnemyStates();
    RegisterDroneStates();
    RegisterDroneComponents();
    RegisterCreatureComponents();
}

}  // namespace tavlin
