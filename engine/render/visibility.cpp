#include "engine/render/visibility.h"

#include <vector>

#include "engine/engine.h"
#include "engine/core/call_guard.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

struct Change {
    Ref<Renderer> renderer;
    bool visible;
};

struct Scratch {
    std::vector<Camera*> cameras;
    std::vector<ViewVolume> views;
    std::vector<Change> changes;
    std::vector<Ref<Component>> targets;
};

Scratch& S() {
    static Scratch s;
    return s;
}

void Prefetch(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
}

void Notify(GameObject* object, bool visible) {
    // The calls may add or destroy components: walk handles taken beforehand.
    auto& targets = S().targets;
    targets.clear();
    for (auto& c : object->components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || c->IsDestroyPending()) continue;
        GuardedCall([&] { visible ? c->OnBecameVisible() : c->OnBecameInvisible(); });
    }
}

}  // namespace

void Visibility::Install() {
    static bool done = false;
    if (done) return;
    done = true;
    Engine::AddHook(Phase::Visibility, "render.visibility", [] { Update(); });
}

bool Visibility::Sees(const Camera& camera, const Renderer& r) {
    if (camera.CullsLayer(r.gameObject()->layer())) return false;
    return camera.SeesBounds(r.bounds());
}

void Visibility::Update() {
    auto& s = S();
    Camera::GetAllCameras(s.cameras);
    // Each camera's view once per pass.
    s.views.clear();
    for (Camera* c : s.cameras) s.views.push_back(c->viewVolume());
    // Decide everything first, then call: a call that moves things waits for the next pass.
    s.changes.clear();
    const std::vector<Renderer*>& list = RenderRegistry::renderers();
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        // A stage's renderers are spread over memory: ask for the ones a few steps ahead early,
        // so their reads overlap instead of waiting one after the other.
        if (i + 8 < n) Prefetch(list[i + 8], sizeof(SpriteRenderer));
        if (i + 4 < n) {
            Prefetch(list[i + 4]->gameObject(), sizeof(GameObject));
            Prefetch(list[i + 4]->transform(), sizeof(Transform));
        }
        Renderer* r = list[i];
        bool visible = false;
        // Listed renderers have had their created call and not their destroyed one.
        GameObject* o = r->gameObject();
        if (r->enabled() && o->activeInHierarchy() && !s.views.empty() && r->hasContent()) {
            const int layer = o->layer();
            const Bounds b = r->bounds();
            for (const ViewVolume& v : s.views)
                if (v.Sees(layer, b)) {
                    visible = true;
                    break;
                }
        }
        if (visible != r->visible_) {
            r->visible_ = visible;
            s.changes.push_back({r, visible});
        }
    }
    for (size_t i = 0; i < s.changes.size(); ++i) {
        Renderer* r = s.changes[i].renderer.get();
        if (r && r->gameObject()) Notify(r->gameObject(), s.changes[i].visible);
    }
}

}  // namespace engine
