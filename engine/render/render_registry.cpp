#include "engine/render/render_registry.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object/object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/visibility.h"

namespace engine {
namespace {

struct Lists {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<ParticleSystem*> particles;
};

Lists& L() {
    static Lists l;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook("render.registry", [] {
            l.renderers.clear();
            l.cameras.clear();
            l.particles.clear();
        });
        Visibility::Install();
        ParticleSystem::Install();
    }
    return l;
}

// Kept sorted by instance id, which counts up in creation order.
template <class T>
void Insert(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    auto at = std::upper_bound(list.begin(), list.end(), item,
                               [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    list.insert(at, item);
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void RenderRegistry::Add(Renderer* r) { Insert(L().renderers, r); }
void RenderRegistry::Remove(Renderer* r) { Erase(L().renderers, r); }
void RenderRegistry::Add(Camera* c) { Insert(L().cameras, c); }
void RenderRegistry::Remove(Camera* c) { Erase(L().cameras, c); }
void RenderRegistry::Add(ParticleSystem* p) { Insert(L().particles, p); }
void RenderRegistry::Remove(ParticleSystem* p) { Erase(L().particles, p); }

const std::vector<Renderer*>& RenderRegistry::renderers() { return L().renderers; }
const std::vector<Camera*>& RenderRegistry::cameras() { return L().cameras; }
const std::vector<ParticleSystem*>& RenderRegistry::particleSystems() { return L().particles; }

}  // namespace engine
