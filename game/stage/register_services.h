#pragma once
namespace tavlin {
// Pools, the sorting push, the callback relay, level parts, the loading screen, movies and
// downloadable stages.
void RegisterServicesComponents();
}  // namespace tavlin
