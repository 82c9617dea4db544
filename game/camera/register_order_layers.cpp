/*
 * Registers the order-layer manager and the order layer under their class names, as two
 * independent entries in the engine's component registry.
 */
#include "game/camera/register_order_layers.h"

#include "engine/scene/component_registry.h"
#include "game/camera/changing_order_layer.h"
#include "game/camera/changing_order_layer_manager.h"

namespace tavlin {

void RegisterOrderLayerComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ChangingOrderLayerManager>("ChangingOrderLayerManager");
    ComponentRegistry::Register<ChangingOrderLayer>("ChangingOrderLayer");
}

}  // namespace tavlin
