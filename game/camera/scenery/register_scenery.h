#pragma once

namespace tavlin {

// Registers the scenery around the children (sprite groups, shadows, backgrounds) and the
// camera paths with the path camera.
void RegisterSceneryComponents();

}  // namespace tavlin
