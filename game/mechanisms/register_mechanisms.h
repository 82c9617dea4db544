#pragma once

namespace tavlin {

// Registers the level mechanisms by their class names.
void RegisterMechanismsComponents();

}  // namespace tavlin
