/*
 * Ties the component classes of the scenery and the camera paths to the string names they are
 * registered under. One function makes the calls in a row, with no condition and no state of its
 * own. A new component needs its header included above and a line in the list.
 */
#include "game/camera/scenery/register_scenery.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "game/camera/camera_agent.h"
#include "game/camera/camera_movement.h"
#include "game/camera/camera_path.h"
#include "game/camera/camera_values.h"
#include "game/camera/scenery/authoring_tools.h"
#include "game/camera/scenery/copy_cat.h"
#include "game/camera/scenery/cutting_sprites.h"
#include "game/camera/scenery/destroy_when_out_of_camera.h"
#include "game/camera/scenery/disturb_layer_script.h"
#include "game/camera/scenery/doll_anims.h"
// Complete for the doll's idle list, whose entries refer to actions.
#include "game/scripting/gameplay_action.h"
#include "game/camera/scenery/repeat_sprite_boundary.h"
#include "game/camera/scenery/order_setting.h"
#include "game/camera/scenery/row_movement.h"
#include "game/camera/scenery/skeleton_culling.h"
#include "game/camera/scenery/scrolling_backgrounds.h"
#include "game/camera/scenery/shadow_cast.h"
#include "game/camera/scenery/small_props.h"
#include "game/camera/scenery/spawn_dym.h"
#include "game/camera/scenery/spawn_randomized.h"
#include "game/camera/scenery/sprite_menager.h"

namespace tavlin {

// Each string repeats its class name letter for letter, spelling and capitals included. Renaming a
// class does not change its string, so the two have to be kept in step by hand.
void RegisterSceneryComponents() {
    using engine::ComponentRegistry;
    // Two independent ways to set sprite orders: OrderSetting gives the enabled sprites of a group
    // one common order, while SpriteOrderPusher adds an offset and so keeps the differences
    // between them.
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
    // BackGroundMoving moves a strip of several pieces and carries the leading one to the other
    // end; CloudMoving moves a single object between two margins.
    ComponentRegistry::Register<BackGroundMoving>("BackGroundMoving");
    ComponentRegistry::Register<CloudMoving>("CloudMoving");
    ComponentRegistry::Register<CopyCat>("CopyCat");
    // Its request `aParam` is not among the fields it lists, because Play builds a new one for
    // each entry.
    ComponentRegistry::Register<DollAnims>("DollAnims");
    ComponentRegistry::Register<DestroyWhenOutOfCamera>("DestroyWhenOutOfCamera");
    ComponentRegistry::Register<Allow_Destruction>("Allow_Destruction");
    // Declares no Fields of its own: it works from the sprite renderer on its object and a fixed
    // limit.
    ComponentRegistry::Register<RepeatSpriteBoundary>("RepeatSpriteBoundary");
    ComponentRegistry::Register<RevertAnim>("RevertAnim");
    ComponentRegistry::Register<randomAnimatorStart>("randomAnimatorStart");
    ComponentRegistry::Register<LineDrawer>("LineDrawer");
    ComponentRegistry::Register<BackgroundFish>("BackgroundFish");
    ComponentRegistry::Register<CuttingSprites>("CuttingSprites");
    ComponentRegistry::Register<DisturbLayerScript>("DisturbLayerScript");
    ComponentRegistry::Register<DrawIcon>("DrawIcon");
    ComponentRegistry::Register<Spawn_Randomized>("Spawn_Randomized");
    ComponentRegistry::Register<OutOfCameraSkeletonAnimationDisable>("OutOfCameraSkeletonAnimationDisable");
    ComponentRegistry::Register<OutOfCameraPart>("OutOfCameraPart");
    ComponentRegistry::Register<OutOfCameraSeparatedSkeletonAnimationDisable>("OutOfCameraSeparatedSkeletonAnimationDisable");
    // Two separate classes on one base, not versions to swap freely: the piece size is
    // `pieceWidthInPixels` in the first and `pieceSizeInPixel` in the second, and only the second
    // implements ISaveState.
    ComponentRegistry::Register<RowMovement>("RowMovement");
    ComponentRegistry::Register<RowMovement2>("RowMovement2");
}

}  // namespace tavlin
