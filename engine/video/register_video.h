#pragma once
// Registers the engine's "VideoPlayer" component for scene files.
namespace engine {
void RegisterVideoComponents();
}  // namespace engine
