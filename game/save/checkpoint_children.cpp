#include "game/save/checkpoint_children.h"

namespace tavlin {

// The children's controller, the camera rig and the disguise are not in the game yet: there
// is nobody to test against the boundaries and nothing always saved.
engine::GameObject* CheckpointBoy() { return nullptr; }
engine::GameObject* CheckpointGirl() { return nullptr; }
engine::GameObject* CheckpointControlledChild() { return nullptr; }
std::vector<engine::GameObject*> AlwaysSavedObjects() { return {}; }

}  // namespace tavlin
