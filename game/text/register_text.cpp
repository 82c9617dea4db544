/*
 * Registers the text components under their type names; each name is a string given apart from the
 * C++ class, so renaming a class does not change the name it is registered under.
 */
#include "game/text/register_text.h"

#include "engine/scene/component_registry.h"
#include "game/text/locale_font_picker.h"
#include "game/text/locale_manager.h"
#include "game/text/tavlin_ui_text.h"
#include "game/text/tavlin_ui_text_resizer.h"

namespace tavlin {

void RegisterTextComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LocaleManager>("LocaleManager");
    ComponentRegistry::Register<LocaleFontPicker>("LocaleFontPicker");
    ComponentRegistry::Register<TavlinUIText>("TavlinUIText");
    ComponentRegistry::Register<TavlinUITextResizer>("TavlinUITextResizer");
}

}  // namespace tavlin
