#pragma once
// AudioAgent: tells the sound engine where a camera rig listens from; only the leading rig's
// agent is enabled.
#include "engine/object/behaviour.h"

namespace tavlin {

class AudioAgent : public engine::Behaviour {};

}  // namespace tavlin
