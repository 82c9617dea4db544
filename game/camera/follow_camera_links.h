#pragma once
// What a child keeps of the camera subsystem: the boundary zone last applied, its forward-focus
// parameters, its zoom data while the camera is away, and its shadow.
#include "engine/object/game_object.h"
#include "game/camera/follow/forward_focus_parameters.h"
#include "game/camera/scenery/shadow_cast.h"
#include "game/camera/scenery/shadow_component.h"

namespace tavlin {

class PelvornTriggerBoundaries;  // game/camera/follow/pelvorn_trigger_boundaries.h
struct ZoomTempData;

}  // namespace tavlin
