/*
 * Registers six rendering component types with the component registry, each under a string equal
 * to its class name. The strings are separate from the types, so renaming a class in code does not
 * change its registered name.
 */
#include "engine/render/register_render.h"

#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<ImageEffect>("ImageEffect");
}

}  // namespace engine
