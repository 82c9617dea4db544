#pragma once
// What a checkpoint save needs to know of the children and the other always-saved kinds
// (camera rigs, children, the disguise), in that order.
#include <vector>

#include "engine/object/game_object.h"

namespace tavlin {

engine::GameObject* CheckpointBoy();
engine::GameObject* CheckpointGirl();
engine::GameObject* CheckpointControlledChild();
// The objects of every active component of the always-saved kinds, one per component.
std::vector<engine::GameObject*> AlwaysSavedObjects();

}  // namespace tavlin
