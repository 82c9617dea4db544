#pragma once
namespace tavlin {
// The debug settings, the log console and the scene-debugging helpers.
void RegisterDebugComponents();
}  // namespace tavlin
