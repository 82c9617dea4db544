#pragma once

namespace tavlin {

// The children's animation components and setters, the hold-hands pointers, the bone and arm
// followers, and the skeletal-animation timeline clip.
void RegisterChildAnimationParts();

}  // namespace tavlin
