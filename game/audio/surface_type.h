#pragma once
// The footstep surfaces a ground collider can be marked with.
namespace tavlin {

enum class SurfaceType : int { Carpet = 0, Gravel = 1, Metal = 2, Pavement = 3, Wood = 4 };

}  // namespace tavlin
