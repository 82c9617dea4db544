#include "game/camera/scenery/register_scenery.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "game/camera/camera_agent.h"
#include "game/camera/camera_movement.h"
#include "game/camera/camera_path.h"
#include "game/camera/camera_values.h"
#include "game/camera/scenery/lights_pp.h"
#include "game/camera/scenery/order_setting.h"
#include "game/camera/scenery/scrolling_backgrounds.h"
#include "game/camera/scenery/shadow_cast.h"
#include "game/camera/scenery/sprite_menager.h"

namespace tavlin {

void RegisterSceneryComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<OrderSetting>("OrderSetting");
    ComponentRegistry::Register<SpriteOrderPusher>("SpriteOrderPusher");
    ComponentRegistry::Register<SpriteMenager>("SpriteMenager");
    ComponentRegistry::Register<ShadowCast>("ShadowCast");
    ComponentRegistry::Register<CameraData>("CameraData");
    ComponentRegistry::Register<CameraDataChanger>("CameraDataChanger");
    ComponentRegistry::Register<Camera_Path_Point>("Camera_Path_Point");
    ComponentRegistry::Register<PathList>("PathList");
    ComponentRegistry::Register<TriggerSetAgentToPath>("TriggerSetAgentToPath");
    ComponentRegistry::Register<CameraMovement>("CameraMovement");
    ComponentRegistry::Register<ParallaxGroup>("ParallaxGroup");
    ComponentRegistry::Register<BackGroundMoving>("BackGroundMoving");
    ComponentRegistry::Register<CloudMoving>("CloudMoving");
    ComponentRegistry::Register<LightsPP>("LightsPP");
    ComponentRegistry::Register<LightsPPOut>("LightsPPOut");
}

}  // namespace tavlin
