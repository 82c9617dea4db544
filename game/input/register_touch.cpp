/*
 * Registers the touch components by name and ties the static tap event to the engine's reset.
 */
#include "game/input/register_touch.h"

#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "game/input/double_tap_event_sender.h"
#include "game/input/hold_object_touch_event_sender.h"
#include "game/input/input_game_camera.h"
#include "game/input/mobile_input.h"
#include "game/input/mobile_joystick.h"
#include "game/input/object_touch_event_sender.h"

namespace tavlin {

void RegisterTouchComponents() {
    using engine::ComponentRegistry;
    // These strings are what scene files refer to, so they must stay stable even if a class is
    // renamed. The event needs the separate hook below because it is static: destroying the
    // senders does not remove its listeners.
    ComponentRegistry::Register<MobileInput>("MobileInput");
    ComponentRegistry::Register<MobileJoystick>("MobileJoystick");
    ComponentRegistry::Register<ObjectTouchEventSender>("ObjectTouchEventSender");
    ComponentRegistry::Register<HoldObjectTouchEventSender>("HoldObjectTouchEventSender");
    ComponentRegistry::Register<DoubleTapEventSender>("DoubleTapEventSender");
    ComponentRegistry::Register<InputGameCamera>("InputGameCamera");
    // The shared tap event outlives every sender; a fresh run starts with no listeners.
    engine::Engine::AddResetHook("ObjectTouchEventSender", [] { ObjectTouchEventSender::ObjectTouchedEvent.Clear(); });
}

}  // namespace tavlin
