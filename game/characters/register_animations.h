#pragma once

namespace tavlin {

// The animation layer's components: Animations and its kinds, the container, the start-up
// randomizers and the sound zones that gate animation sounds.
void RegisterAnimationLayerComponents();

}  // namespace tavlin
