#pragma once
namespace engine {
// Registers the rendering components ("SpriteRenderer", "MeshRenderer", "LineRenderer",
// "ParticleSystem", "Camera", "ImageEffect") with the component registry.
void RegisterRenderComponents();
}  // namespace engine
