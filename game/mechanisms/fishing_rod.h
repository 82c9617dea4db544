#pragma once
// FishingRod: the rod a child can wield; the rod action hands it to the child.
#include "engine/object/game_object.h"

namespace tavlin {

class FishingRod : public engine::Behaviour {};

}  // namespace tavlin
