#pragma once
// CameraAgent: a child's walker along the camera paths. So far only the component the rig
// points at while it uses one.
#include "engine/object/behaviour.h"

namespace tavlin {

class CameraAgent : public engine::Behaviour {};

}  // namespace tavlin
