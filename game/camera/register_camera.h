#pragma once

namespace tavlin {

// Registers the camera folder's components (image effects, fading groups).
void RegisterCameraComponents();

}  // namespace tavlin
