#pragma once
// AmbientZone: an ambience zone; it keeps the child it holds in `currentAmbient`.
#include "engine/object/game_object.h"

namespace tavlin {

class AmbientZone : public engine::Behaviour {};

}  // namespace tavlin
