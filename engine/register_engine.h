#pragma once

namespace engine {

// Registers every engine component type (physics, animation, audio, video, rendering, UI) with
// the component registry, so scene files can name them. Safe to call more than once.
void RegisterEngineComponents();

}  // namespace engine
