#pragma once

namespace tavlin {

// Registers the minigame and puzzle components by their class names.
void RegisterMinigamesComponents();

}  // namespace tavlin
