#pragma once

namespace tavlin {

// Registers the children's components (controller, motor, ground follower and their companions)
// by their class names.
void RegisterCharactersComponents();

}  // namespace tavlin
