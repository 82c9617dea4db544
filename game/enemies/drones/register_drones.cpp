/*
 * Ties the drone component types to string names in the engine's component registry, all through
 * one call.
 */
#include "game/enemies/drones/register_drones.h"

#include "engine/scene/component_registry.h"
#include "game/enemies/drones/attack_drones_spawner.h"
#include "game/enemies/drones/drone_light.h"
#include "game/enemies/drones/drone_points.h"

namespace tavlin {

void RegisterDroneComponents() {
    using engine::ComponentRegistry;
    // The name is written out apart from the type, so renaming a class does not change the string
    // it is registered under; a further component needs a line of its own here.
    ComponentRegistry::Register<DronePoint>("DronePoint");
    ComponentRegistry::Register<DronePoint_Arrival>("DronePoint_Arrival");
    ComponentRegistry::Register<DronePoint_Exit>("DronePoint_Exit");
    ComponentRegistry::Register<DronePoint_Wait>("DronePoint_Wait");
    ComponentRegistry::Register<DroneOverride_Helm>("DroneOverride_Helm");
    ComponentRegistry::Register<DroneOverride_Behaviour>("DroneOverride_Behaviour");
    ComponentRegistry::Register<DroneLight>("DroneLight");
    ComponentRegistry::Register<AttackDronesSpawner>("AttackDronesSpawner");
    ComponentRegistry::Register<OverRideDronProtocolZeta>("OverRideDronProtocolZeta");
}

}  // namespace tavlin
