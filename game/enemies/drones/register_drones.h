#pragma once

namespace tavlin {

// The drones' own components: route points, overrides, the light, the spawner.
void RegisterDroneComponents();

}  // namespace tavlin
