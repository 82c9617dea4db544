#include "game/audio/register_audio.h"

#include "engine/scene/component_registry.h"
#include "game/audio/set_surface_type.h"

namespace tavlin {

void RegisterAudioComponents() {
    engine::ComponentRegistry::Register<SetSurfaceType>("SetSurfaceType");
}

}  // namespace tavlin
