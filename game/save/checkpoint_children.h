#pragma once
// What a checkpoint save needs to know of the children and the other always-saved kinds
// (camera rigs, children, the disguise), in that order.
#include <vector>

#include "engine/object/game_object.h"

namespace tavlin {

engine::GameObject* CheckpointBoy();
engine::GameObject* CheckpointGirl();
engine::GameObject* CheckpointControlledChild();
// A restore in place brings the children back as a stage load at a checkpoint would: no routine
// of their components started before it (a scripted walk, a ride, a prompt timer) goes on.
// The routine calling this (the game over's own) goes on.
void StopCheckpointChildrenRoutines();
// The objects of every active component of the always-saved kinds, one per component.
std::vector<engine::GameObject*> AlwaysSavedObjects();

}  // namespace tavlin
