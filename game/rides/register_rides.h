#pragma once

namespace tavlin {

// The scooter, draisine and bathtub rides: their states by name, the track props and obstacles.
void RegisterRideComponents();

}  // namespace tavlin
