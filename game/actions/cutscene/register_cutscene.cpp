/*
 * Enters the cutscene data, component and actions in the component registry and then has the
 * timeline clips registered.
 */
#include "game/actions/cutscene/register_cutscene.h"

#include "engine/scene/component_registry.h"
#include "game/actions/cutscene/cutscene_actions.h"
#include "game/actions/cutscene/cutscene_clips.h"
#include "game/actions/cutscene/cutscene_component.h"
#include "game/actions/cutscene/cutscene_data.h"
#include "game/characters/animations_container.h"

namespace tavlin {

void RegisterCutsceneComponents() {
    using engine::ComponentRegistry;
    // The text is the registered name, independent of the C++ class name: renaming a class leaves
    // its entry unchanged as long as the text stays.
    ComponentRegistry::Register<CutsceneData>("CutsceneData");
    ComponentRegistry::Register<CutsceneComponent>("CutsceneComponent");
    ComponentRegistry::Register<GA_StartTimeline>("GA_StartTimeline");
    ComponentRegistry::Register<GA_StartCutscene>("GA_StartCutscene");
    ComponentRegistry::Register<GA_StopCutscene>("GA_StopCutscene");
    RegisterCutsceneClips();
}

}  // namespace tavlin
