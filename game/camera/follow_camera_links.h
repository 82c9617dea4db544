#pragma once
// What a child keeps of the camera subsystem: the boundary zone last applied, its forward-focus
// parameters, its zoom data while the camera is away, and its shadow.
#include "engine/object/game_object.h"
#include "game/camera/follow/forward_focus_parameters.h"

namespace tavlin {

class PelvornTriggerBoundaries : public engine::Behaviour {};

struct ZoomTempData;

// A character's drop shadow; the push states hold it where it is while they carry the child.
class ShadowCast : public engine::Behaviour {
public:
    bool showShadow = true;  // the climbing states hide it high on a ladder
    void FreezeShadow(bool /*freeze*/) {}
};

// Marks the object holding a character's drop-shadow renderer; its object is switched on and off.
class ShadowComponent : public engine::Behaviour {};

}  // namespace tavlin
