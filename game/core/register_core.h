#pragma once

namespace tavlin {

// Registers the game-core components by their class names, so scene files can name them.
void RegisterCoreComponents();

}  // namespace tavlin
