#pragma once

namespace tavlin {

// The dogs and the camera barrier: their components and their own state registries.
void RegisterCreatureComponents();

}  // namespace tavlin
