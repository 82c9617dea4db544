#include "game/enemies/register_enemies.h"

#include "engine/scene/component_registry.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/drone_controller.h"
#include "game/enemies/drone_states.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_states.h"
#include "game/enemies/karabin_aim.h"

namespace tavlin {

void RegisterEnemyComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<EnemyController>("EnemyController");
    ComponentRegistry::Register<AI_Behaviour>("AI_Behaviour");
    ComponentRegistry::Register<KarabinAim>("KarabinAim");
    ComponentRegistry::Register<DroneController>("DroneController");
    ComponentRegistry::Register<DroneHelm>("DroneHelm");
    ComponentRegistry::Register<DroneRadar>("DroneRadar");
    ComponentRegistry::Register<Drone_SynchAtPoints>("Drone_SynchAtPoints");
    RegisterEnemyStates();
    RegisterDroneStates();
}

}  // namespace tavlin
