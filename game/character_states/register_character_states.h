#pragma once

namespace tavlin {

// Registers every child state class by its name (the state registry of the children); safe to
// call more than once.
void RegisterCharacterStates();

}  // namespace tavlin
