#pragma once

namespace tavlin {

// Registers the order-layer manager (added by the root object when it first runs) and the
// order layers it drives.
void RegisterOrderLayerComponents();

}  // namespace tavlin
