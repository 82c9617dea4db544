#include "game/camera/register_camera.h"

#include "engine/render/render_fields.h"
#include "engine/scene/component_registry.h"
#include "game/camera/alpha_group.h"
#include "game/camera/image_effects.h"

namespace tavlin {

void RegisterCameraComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<VignetteAndChromaticAberration>("VignetteAndChromaticAberration");
    ComponentRegistry::Register<ChannelShift>("ChannelShift");
    ComponentRegistry::Register<NoiseAndGrain>("NoiseAndGrain");
    ComponentRegistry::Register<NoiseAndScratches>("NoiseAndScratches");
    ComponentRegistry::Register<AlphaGroup>("AlphaGroup");
}

}  // namespace tavlin
