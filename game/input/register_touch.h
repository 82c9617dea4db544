#pragma once

namespace tavlin {

// The touch layer, the swipe stick and the touchable level objects.
void RegisterTouchComponents();

}  // namespace tavlin
