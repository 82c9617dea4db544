#include "game/enemies/creatures/register_creatures.h"

#include "engine/scene/component_registry.h"
#include "game/enemies/creatures/barrier_animations.h"
#include "game/enemies/creatures/barrier_controler.h"
#include "game/enemies/creatures/barrier_lamp_aim.h"
#include "game/enemies/creatures/dog_controller.h"
#include "game/enemies/creatures/dog_senses.h"
#include "game/enemies/creatures/dog_states.h"

namespace tavlin {

void RegisterCreatureComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DogController>("DogController");
    ComponentRegistry::Register<DogSenses>("DogSenses");
    ComponentRegistry::Register<BarrierControler>("BarrierControler");
    ComponentRegistry::Register<BarrierLampAim>("BarrierLampAim");
    ComponentRegistry::Register<LampAnimation>("LampAnimation");
    ComponentRegistry::Register<CogAnimation>("CogAnimation");
    ComponentRegistry::Register<EngineAnimation>("EngineAnimation");
    RegisterDogStates();
    RegisterBarrierStates();
}

}  // namespace tavlin
