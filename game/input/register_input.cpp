/*
 * Fills the component registry, pairing five input classes with string names.
 */
#include "game/input/register_input.h"

#include "engine/scene/component_registry.h"
#include "game/input/event_system_manager.h"
#include "game/input/input_manager.h"
#include "game/input/input_object.h"
#include "game/input/sprite_canvas_picker.h"
#include "game/input/tavlin_input_module.h"

namespace tavlin {

void RegisterInputComponents() {
    using engine::ComponentRegistry;
    // The string is independent of the C++ type, so renaming a class must leave it unchanged for
    // scene files that already use it.
    ComponentRegistry::Register<InputManager>("InputManager");
    ComponentRegistry::Register<SpriteCanvasPicker>("SpriteCanvasPicker");
    ComponentRegistry::Register<EventSystemManager>("EventSystemManager");
    ComponentRegistry::Register<TavlinInputModule>("TavlinInputModule");
    ComponentRegistry::Register<InputObject>("InputObject");
}

}  // namespace tavlin
