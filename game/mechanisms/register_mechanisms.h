#pragma once

namespace tavlin {

// Registers the mechanisms folder's components (items).
void RegisterMechanismComponents();

}  // namespace tavlin
