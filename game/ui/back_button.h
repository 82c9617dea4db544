#pragma once
// Marks the button that closes a menu canvas; the pause key submits the button on the same
// object. It has no behaviour of its own.
#include "engine/object/game_object.h"

namespace tavlin {

class BackButton : public engine::Behaviour {};

}  // namespace tavlin
