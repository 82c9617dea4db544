/*
 * Hands the camera components to the engine's component registry, each as a type together with a
 * name string. The list covers image effects, the Pelvorn camera with its extensions, the camera
 * rigs, the preview and several camera-driven triggers. A single function does it all in one
 * straight run with no conditions, and ends by calling a separate function for the camera's
 * timeline clips. It keeps no state of its own: whatever is registered lives in the registry.
 */
#include "game/camera/register_camera.h"

#include "engine/render/render_fields.h"
#include "engine/scene/component_registry.h"
#include "game/camera/alpha_group.h"
#include "game/camera/camera_agent.h"
#include "game/camera/follow/camera_fade_playable.h"
#include "game/camera/follow/modify_forward_focus.h"
#include "game/camera/follow/pelvorn_cinematics.h"
#include "game/camera/follow/pelvorn_letterbox.h"
#include "game/camera/follow/pelvorn_geometry_boundaries.h"
#include "game/camera/follow/pelvorn_pan_and_zoom.h"
#include "game/camera/follow/pelvorn_parallax.h"
#include "game/camera/follow/pelvorn_pixel_perfect.h"
#include "game/camera/follow/pelvorn_pixel_perfect_sprite.h"
#include "game/camera/follow/pelvorn_repeater.h"
#include "game/camera/follow/pelvorn_speed_based_zoom.h"
#include "game/camera/follow/pelvorn_pointer_influence.h"
#include "game/camera/follow/pelvorn_rails.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/follow/pelvorn_limits.h"
#include "game/camera/follow/pelvorn_numeric_boundaries.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"
#include "game/camera/follow/pelvorn_shake.h"
#include "game/camera/follow/pelvorn_trigger_boundaries.h"
#include "game/camera/follow/pelvorn_zoom_to_fit.h"
#include "game/camera/follow/shake_at_timer.h"
#include "game/camera/follow/pelvorn_trigger_influence.h"
#include "game/camera/follow/pelvorn_trigger_zoom.h"
#include "game/camera/camera_render_reset_fix.h"
#include "game/camera/follow_camera_links.h"
#include "game/camera/image_effects.h"
#include "game/camera/letterbox_camera.h"
#include "game/camera/lock_player_in_camera.h"
#include "game/camera/pelvorn.h"
#include "game/camera/preview_control.h"
#include "game/camera/telescope_camera.h"
#include "game/camera/telescope_movement.h"
#include "game/camera/trigger_on_camera_changed.h"
#include "game/camera/trip_camera.h"
#include "game/camera/vertical_offset_change.h"
#include "game/camera/when_camera_stops.h"
#include "game/hud/ending_effect_script.h"

namespace tavlin {

// Each entry passes the type as a template argument and its name as plain text. The compiler
// checks the type but not the text, so a misspelt string still builds. Renaming a class leaves its
// string as it was, and anything that looks the component up by that string goes on using the old
// spelling until both are changed. A new component needs its header included above and a line of
// its own here.
void RegisterCameraComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<VignetteAndChromaticAberration>("VignetteAndChromaticAberration");
    ComponentRegistry::Register<ChannelShift>("ChannelShift");
    ComponentRegistry::Register<NoiseAndGrain>("NoiseAndGrain");
    ComponentRegistry::Register<NoiseAndScratches>("NoiseAndScratches");
    ComponentRegistry::Register<AlphaGroup>("AlphaGroup");
    ComponentRegistry::Register<Pelvorn>("Pelvorn");
    ComponentRegistry::Register<LockPlayerInCamera>("LockPlayerInCamera");
    ComponentRegistry::Register<TripCamera>("TripCamera");
    ComponentRegistry::Register<ShadowComponent>("ShadowComponent");
    // This type's header sits in the hud folder, not the camera folder, yet it is registered here
    // with the rest, so look for it in this list and not only beside the hud code.
    ComponentRegistry::Register<EndingEffectScript>("EndingEffectScript");
    ComponentRegistry::Register<PelvornForwardFocus>("PelvornForwardFocus");
    // The speed limit and the distance limit are separate components with separate names, so
    // registering one does not bring in the other.
    ComponentRegistry::Register<PelvornLimitSpeed>("PelvornLimitSpeed");
    ComponentRegistry::Register<PelvornLimitDistance>("PelvornLimitDistance");
    ComponentRegistry::Register<PelvornNumericBoundaries>("PelvornNumericBoundaries");
    ComponentRegistry::Register<PelvornTransitionsFX>("PelvornTransitionsFX");
    ComponentRegistry::Register<PelvornTriggerZoom>("PelvornTriggerZoom");
    ComponentRegistry::Register<PelvornTriggerInfluence>("PelvornTriggerInfluence");
    ComponentRegistry::Register<ModifyForwardFocus>("ModifyForwardFocus");
    ComponentRegistry::Register<CameraAgent>("CameraAgent");
    ComponentRegistry::Register<PelvornTriggerBoundaries>("PelvornTriggerBoundaries");
    ComponentRegistry::Register<PelvornShake>("PelvornShake");
    ComponentRegistry::Register<ShakeAtTimer>("ShakeAtTimer");
    ComponentRegistry::Register<PelvornLetterbox>("PelvornLetterbox");
    ComponentRegistry::Register<PelvornCinematics>("PelvornCinematics");
    ComponentRegistry::Register<PelvornRails>("PelvornRails");
    ComponentRegistry::Register<PelvornTriggerRails>("PelvornTriggerRails");
    ComponentRegistry::Register<PelvornPointerInfluence>("PelvornPointerInfluence");
    ComponentRegistry::Register<PelvornCameraWindow>("PelvornCameraWindow");
    // The string follows the class name, not the header's file name, which stops at "zoom_to_fit".
    // Take names from the class when adding or searching for an entry.
    ComponentRegistry::Register<PelvornZoomToFitTargets>("PelvornZoomToFitTargets");
    ComponentRegistry::Register<PelvornPixelPerfect>("PelvornPixelPerfect");
    ComponentRegistry::Register<PelvornPanAndZoom>("PelvornPanAndZoom");
    ComponentRegistry::Register<PelvornSpeedBasedZoom>("PelvornSpeedBasedZoom");
    ComponentRegistry::Register<PelvornGeometryBoundaries>("PelvornGeometryBoundaries");
    ComponentRegistry::Register<PelvornParallax>("PelvornParallax");
    // The parallax object is a component in its own right beside PelvornParallax, and needs its
    // own entry although the two names share a beginning.
    ComponentRegistry::Register<PelvornParallaxObject>("PelvornParallaxObject");
    ComponentRegistry::Register<PelvornRepeater>("PelvornRepeater");
    ComponentRegistry::Register<PelvornPixelPerfectSprite>("PelvornPixelPerfectSprite");
    ComponentRegistry::Register<VerticalOffsetChange>("VerticalOffsetChange");
    ComponentRegistry::Register<TelescopeCamera>("TelescopeCamera");
    ComponentRegistry::Register<TelescopeMovement>("TelescopeMovement");
    ComponentRegistry::Register<PreviewControl>("PreviewControl");
    ComponentRegistry::Register<TriggerOnCameraChanged>("TriggerOnCameraChanged");
    ComponentRegistry::Register<WhenCameraStops>("WhenCameraStops");
    ComponentRegistry::Register<LetterboxCamera>("LetterboxCamera");
    // The lower-case first letter is part of the class name, and the string repeats it exactly.
    // Changing the case in the string alone would register the type under a different name.
    ComponentRegistry::Register<cameraRenderResetFix>("cameraRenderResetFix");
    // Timeline clips go through their own function, not through the Register calls above, so a new
    // clip does not belong in this list.
    RegisterCameraTimelineClips();
}

}  // namespace tavlin
