#include "game/core/register_core.h"

#include "engine/scene/component_registry.h"
#include "game/camera/changing_order_layer.h"
#include "game/camera/changing_order_layer_manager.h"
#include "game/characters/character_events_broadcaster.h"
#include "game/core/tavlin_game.h"
#include "game/core/update_manager.h"
#include "game/stage/stage_loader.h"
#include "game/ui/back_button.h"
#include "game/ui/canvas_switcher.h"
#include "game/ui/confirmation_canvas.h"

namespace tavlin {

void RegisterCoreComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<TavlinGame>("TavlinGame");
    ComponentRegistry::Register<UpdateManager>("UpdateManager");
    // What the root carries or adds when it first runs (input registers in its own folder).
    ComponentRegistry::Register<StageLoader>("StageLoader");
    ComponentRegistry::Register<CanvasSwitcher>("CanvasSwitcher");
    ComponentRegistry::Register<BackButton>("BackButton");
    ComponentRegistry::Register<ConfirmationCanvas>("ConfirmationCanvas");
    ComponentRegistry::Register<CharacterEventsBroadcaster>("CharacterEventsBroadcaster");
    ComponentRegistry::Register<ChangingOrderLayerManager>("ChangingOrderLayerManager");
    ComponentRegistry::Register<ChangingOrderLayer>("ChangingOrderLayer");
}

}  // namespace tavlin
