#include "game/ui/register_ui.h"

#include "engine/scene/component_registry.h"
#include "game/ui/back_button.h"
#include "game/ui/canvas_switcher.h"
#include "game/ui/confirmation_canvas.h"

namespace tavlin {

void RegisterUiComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CanvasSwitcher>("CanvasSwitcher");
    ComponentRegistry::Register<BackButton>("BackButton");
    ComponentRegistry::Register<ConfirmationCanvas>("ConfirmationCanvas");
}

}  // namespace tavlin
