#pragma once

namespace tavlin {

// Registers the canvases the root object carries: the canvas switcher, the back button and the
// exit confirmation.
void RegisterUiComponents();

}  // namespace tavlin
