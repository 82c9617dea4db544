#pragma once

namespace tavlin {

// Registers the input components (device polling, key pictures, the interface input switch)
// by their class names, so scene files can name them.
void RegisterInputComponents();

}  // namespace tavlin
