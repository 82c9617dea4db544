#pragma once
// The live renderers, cameras and particle systems, in creation order. Each registers
// itself when created and leaves when destroyed, so per-frame passes (visibility, draw
// lists, particles) walk short lists instead of the whole world.
#include <vector>

namespace engine {

class Renderer;
class Camera;
class ParticleSystem;

class RenderRegistry {
public:
    static void Add(Renderer* r);
    static void Remove(Renderer* r);
    static void Add(Camera* c);
    static void Remove(Camera* c);
    static void Add(ParticleSystem* p);
    static void Remove(ParticleSystem* p);

    static const std::vector<Renderer*>& renderers();
    static const std::vector<Camera*>& cameras();
    static const std::vector<ParticleSystem*>& particleSystems();
};

}  // namespace engine
