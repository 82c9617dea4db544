#pragma once

namespace tavlin {

// Registers every game component and state class with the engine's registries. Called once at
// start-up, before any scene loads.
void RegisterGameComponents();

}  // namespace tavlin
