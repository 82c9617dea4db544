/*
 * Enters the creature components in the engine's component registry under fixed names, then has
 * the dog, barrier and boss code register their states.
 */
#include "game/enemies/creatures/register_creatures.h"

#include "engine/scene/component_registry.h"
#include "game/enemies/creatures/barrier_animations.h"
#include "game/enemies/creatures/barrier_controler.h"
#include "game/enemies/creatures/barrier_lamp_aim.h"
#include "game/enemies/creatures/bomb.h"
#include "game/enemies/creatures/bomb_distance.h"
#include "game/enemies/creatures/boss_controller.h"
#include "game/enemies/creatures/boss_lamp.h"
#include "game/enemies/creatures/dog_controller.h"
#include "game/enemies/creatures/dog_senses.h"
#include "game/enemies/creatures/dog_states.h"
#include "game/enemies/creatures/skull_trap.h"

namespace tavlin {

void RegisterCreatureComponents() {
    using engine::ComponentRegistry;
    // The name is a separate string and not derived from the type, so renaming a class leaves its
    // registered name as it was. Changing the string changes the name by which the registry knows
    // the component.
    ComponentRegistry::Register<DogController>("DogController");
    ComponentRegistry::Register<DogSenses>("DogSenses");
    ComponentRegistry::Register<BarrierControler>("BarrierControler");
    ComponentRegistry::Register<BarrierLampAim>("BarrierLampAim");
    ComponentRegistry::Register<LampAnimation>("LampAnimation");
    ComponentRegistry::Register<CogAnimation>("CogAnimation");
    ComponentRegistry::Register<EngineAnimation>("EngineAnimation");
    ComponentRegistry::Register<BossController>("BossController");
    ComponentRegistry::Register<BossLamp>("BossLamp");
    ComponentRegistry::Register<bomb>("bomb");
    ComponentRegistry::Register<bombEyes>("bombEyes");
    ComponentRegistry::Register<BombDistance>("BombDistance");
    ComponentRegistry::Register<Skull_kill>("Skull_kill");
    ComponentRegistry::Register<Skull_Haps>("Skull_Haps");
    // This type adds no fields or methods of its own, but it still needs an entry to be known by
    // name.
    ComponentRegistry::Register<DeathLazor>("DeathLazor");
    // States are kept in a registry for each owner type, apart from the components above, hence
    // the separate calls.
    RegisterDogStates();
    RegisterBarrierStates();
    RegisterBossStates();
}

}  // namespace tavlin
