#pragma once
// EndingEffectController: the end-of-attempt circle effect. The stage loader adds one to its own
// object; the game-over sequence takes it from there and drives it.
#include "engine/object/game_object.h"

namespace tavlin {

class EndingEffectController : public engine::Behaviour {};

}  // namespace tavlin
