#pragma once
// LedgeBlock: marks a "Block" collider at a ledge. Walking into it topples a child instead of
// only stopping it.
#include "engine/object/component.h"

namespace tavlin {

class LedgeBlock : public engine::Component {};

}  // namespace tavlin
