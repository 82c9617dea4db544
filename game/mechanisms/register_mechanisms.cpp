/*
 * Fills engine::ComponentRegistry with the mechanism components, pairing each C++ type with a
 * string that repeats its class name. The single function is a flat run of Register calls with no
 * branches and no state of its own, so its whole effect lies in the registry. The long include
 * list belongs to the same job, because Register takes the class as a template argument and the
 * class has to be declared here for that. A new mechanism therefore needs its header above and its
 * own line in the function.
 */
#include "game/mechanisms/register_mechanisms.h"

#include "engine/scene/component_registry.h"
#include "game/mechanisms/add_force.h"
#include "game/mechanisms/auto_door.h"
#include "game/mechanisms/get_on_platform.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/glitter.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"
#include "game/mechanisms/item_spawner.h"
#include "game/mechanisms/sling_aim.h"
#include "game/mechanisms/stone_beheviour.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/player_stand_buttons.h"
#include "game/mechanisms/chain_part.h"
#include "game/mechanisms/columns_new.h"
#include "game/mechanisms/breakable_ground.h"
#include "game/mechanisms/breakable_ground_animations.h"
#include "game/mechanisms/tunel_break_section.h"
#include "game/mechanisms/conveyor_belt.h"
#include "game/mechanisms/moving_see_saw.h"
#include "game/mechanisms/object_spawner.h"
#include "game/mechanisms/one_use_see_saw.h"
#include "game/mechanisms/see_saw.h"
#include "game/mechanisms/two_way.h"
#include "game/mechanisms/wiadro.h"
#include "game/mechanisms/rope.h"
#include "game/mechanisms/rope_new.h"
#include "game/mechanisms/barrel.h"
#include "game/mechanisms/magnet.h"
#include "game/mechanisms/magnet_new.h"
#include "game/mechanisms/distance_joint_breaker.h"
#include "game/mechanisms/fish_nose.h"
#include "game/mechanisms/look_at_item.h"
#include "game/mechanisms/rope_script.h"
#include "game/mechanisms/fishing_rod.h"
#include "game/mechanisms/sling_shot.h"
#include "game/mechanisms/tire_rotation.h"
#include "game/mechanisms/swing.h"
#include "game/mechanisms/teleporter.h"
#include "game/camera/follow/pelvorn_trigger_boundaries.h"  // Teleporter reads its camera fields
#include "game/camera/pelvorn.h"
#include "engine/render/sprite_renderer.h"  // EntryPoint reads its sprite field
#include "game/characters/character_controler.h"  // passages read their forbidden child
#include "game/characters/animations.h"      // Cart reads its animations field
#include "game/characters/arm_follower.h"    // GetOnPlatform reads its arm and hand fields
#include "game/characters/hold_hands_pointer.h"
#include "game/scripting/gameplay_action.h"  // Kill_Object and PullPush read action fields

namespace tavlin {

// Has to run before one of these names is looked up, since a name is tied to its class only once
// its line has executed. Nothing is returned or checked, so a class left out of the list raises no
// complaint here.
void RegisterMechanismsComponents() {
    // The type in angle brackets and the string are separate spellings that the compiler does not
    // compare. A typo in the type fails to build, while a typo in the string builds and registers
    // the class under the wrong name.
    engine::ComponentRegistry::Register<Platform>("Platform");
    engine::ComponentRegistry::Register<ItemBehavior>("ItemBehavior");
    engine::ComponentRegistry::Register<SlingShot>("SlingShot");
    engine::ComponentRegistry::Register<Kill_Object>("Kill_Object");
    engine::ComponentRegistry::Register<Chest>("Chest");
    engine::ComponentRegistry::Register<ChestBlocker>("ChestBlocker");
    engine::ComponentRegistry::Register<Cart>("Cart");
    engine::ComponentRegistry::Register<PullPush>("PullPush");
    // Like itemManager, addForce and breakableGroundAnimations, this class begins with a small
    // letter, and its string keeps it. Capitalising only the string would part the name from the
    // class.
    engine::ComponentRegistry::Register<tireRotation>("tireRotation");
    engine::ComponentRegistry::Register<WindowItem>("WindowItem");
    engine::ComponentRegistry::Register<GetOnPlatform>("GetOnPlatform");
    engine::ComponentRegistry::Register<itemManager>("itemManager");
    engine::ComponentRegistry::Register<ItemSpawner>("ItemSpawner");
    engine::ComponentRegistry::Register<Glitter>("Glitter");
    engine::ComponentRegistry::Register<SlingAim>("SlingAim");
    // The string follows the class identifier letter by letter, so this name and
    // PooledStoneBehaviour below are spelled differently. Changing either string also changes the
    // name under which the class is registered.
    engine::ComponentRegistry::Register<StoneBeheviour>("StoneBeheviour");
    engine::ComponentRegistry::Register<PooledStoneBehaviour>("PooledStoneBehaviour");
    engine::ComponentRegistry::Register<PoolableBulletDestroyRules>("PoolableBulletDestroyRules");
    engine::ComponentRegistry::Register<Monster>("Monster");
    engine::ComponentRegistry::Register<VunerableSpot>("VunerableSpot");
    engine::ComponentRegistry::Register<BreakablePipePart>("BreakablePipePart");
    engine::ComponentRegistry::Register<RedBallPoint>("RedBallPoint");
    engine::ComponentRegistry::Register<LightSource>("LightSource");
    engine::ComponentRegistry::Register<AutoDoor>("AutoDoor");
    engine::ComponentRegistry::Register<PlayerStandButtons>("PlayerStandButtons");
    engine::ComponentRegistry::Register<VisualButton>("VisualButton");
    // Rope copies a template object carrying this component and looks the component up on each
    // copy to reach its joints and anchor limits.
    engine::ComponentRegistry::Register<ChainPart>("ChainPart");
    // Rope and RopeNEW are registered but their common base RopeChain is not: it has only
    // protected field helpers and no Fields of its own, so it is there to be derived from.
    engine::ComponentRegistry::Register<Rope>("Rope");
    engine::ComponentRegistry::Register<RopeNEW>("RopeNEW");
    engine::ComponentRegistry::Register<Barrel>("Barrel");
    engine::ComponentRegistry::Register<Magnet>("Magnet");
    engine::ComponentRegistry::Register<MagnetNEW>("MagnetNEW");
    engine::ComponentRegistry::Register<DistanceJointBreaker>("DistanceJointBreaker");
    engine::ComponentRegistry::Register<FishNose>("FishNose");
    engine::ComponentRegistry::Register<LookAtItem>("LookAtItem");
    // Derives straight from engine::Behaviour and shares no base of its own with Rope or RopeNEW,
    // despite the similar name.
    engine::ComponentRegistry::Register<RopeScript>("RopeScript");
    engine::ComponentRegistry::Register<FishingRod>("FishingRod");
    engine::ComponentRegistry::Register<ClimbableChest>("ClimbableChest");
    engine::ComponentRegistry::Register<Teleporter_Simplified>("Teleporter_Simplified");
    engine::ComponentRegistry::Register<Teleporter>("Teleporter");
    engine::ComponentRegistry::Register<EntryPoint>("EntryPoint");
    engine::ComponentRegistry::Register<Column>("Column");
    engine::ComponentRegistry::Register<ColumnsNew>("ColumnsNew");
    engine::ComponentRegistry::Register<SeeSaw>("SeeSaw");
    engine::ComponentRegistry::Register<MovingSeeSaw>("MovingSeeSaw");
    engine::ComponentRegistry::Register<ConveyorBelt>("ConveyorBelt");
    engine::ComponentRegistry::Register<ObjectSpawner>("ObjectSpawner");
    engine::ComponentRegistry::Register<addForce>("addForce");
    engine::ComponentRegistry::Register<Wiadro>("Wiadro");
    engine::ComponentRegistry::Register<Two_Way>("Two_Way");
    engine::ComponentRegistry::Register<OneUseSeeSaw>("OneUseSeeSaw");
    engine::ComponentRegistry::Register<BreakableGround>("BreakableGround");
    engine::ComponentRegistry::Register<breakableGroundAnimations>("breakableGroundAnimations");
    engine::ComponentRegistry::Register<FallingTunelObject>("FallingTunelObject");
    engine::ComponentRegistry::Register<TunelBreakSection>("TunelBreakSection");
    engine::ComponentRegistry::Register<Swing>("Swing");
}

}  // namespace tavlin
