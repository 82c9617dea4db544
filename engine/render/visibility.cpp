#include "engine/render/visibility.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/core/call_guard.h"
#include "engine/core/prefetch.h"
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
    int order;  // place in the registry's list: the calls go in that order
};

struct Scratch {
    std::vector<Camera*> cameras;
    std::vector<ViewVolume> views, lastViews;
    std::vector<Change> changes;
    std::vector<Ref<Component>> targets;
    // Renderers changed since the last pass, and those looked at in every pass (both kept by
    // the renderer's changedIndex_).
    std::vector<Renderer*> changed, everyPass;
    std::vector<Renderer*> candidates;
    std::vector<Transform*> walk;
    uint64_t pass = 0;
    uint32_t layers = 0;
    bool passed = false;
};

Scratch& S() {
    static Scratch s;
    return s;
}

// Transforms below the moved ones looked at before a pass gives up and takes every renderer.
constexpr int kVisibilityWalkBudget = 4096;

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

bool VisibilitySameView(const ViewVolume& a, const ViewVolume& b) {
    return a.origin == b.origin && a.right == b.right && a.up == b.up && a.forward == b.forward &&
           a.nearClip == b.nearClip && a.farClip == b.farClip && a.orthographic == b.orthographic &&
           a.halfWidth == b.halfWidth && a.halfHeight == b.halfHeight && a.slopeX == b.slopeX &&
           a.slopeY == b.slopeY && a.cullingMask == b.cullingMask;
}

bool VisibilitySameViews(const std::vector<ViewVolume>& a, const std::vector<ViewVolume>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!VisibilitySameView(a[i], b[i])) return false;
    return true;
}

bool Decide(const Renderer* r, const std::vector<ViewVolume>& views) {
    // Listed renderers have had their created call and not their destroyed one.
    const GameObject* o = r->gameObject();
    if (!r->enabled() || !o->activeInHierarchy() || views.empty() || !r->hasContent()) return false;
    const int layer = o->layer();
    const Bounds b = r->bounds();
    for (const ViewVolume& v : views)
        if (v.Sees(layer, b)) return true;
    return false;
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

void Visibility::Changed(Renderer* r) {
    if (r->changedIndex_ >= 0) return;
    auto& list = r->checkEveryPass_ ? S().everyPass : S().changed;
    r->changedIndex_ = static_cast<int>(list.size());
    list.push_back(r);
}

void Visibility::Forget(Renderer* r) {
    if (r->changedIndex_ < 0) return;
    // Their order does not matter (the calls are sorted): swap and pop.
    auto& list = r->checkEveryPass_ ? S().everyPass : S().changed;
    size_t i = static_cast<size_t>(r->changedIndex_);
    list[i] = list.back();
    list[i]->changedIndex_ = static_cast<int>(i);
    list.pop_back();
    r->changedIndex_ = -1;
}

// A renderer's decision can only change when it changed, its transform or one above it moved,
// a camera's view changed or layers moved: while only the first two happen, the pass looks at
// just those renderers, and finds the rest as they were.
void Visibility::Update() {
    auto& s = S();
    Camera::GetAllCameras(s.cameras);
    // Each camera's view once per pass.
    s.views.clear();
    for (Camera* c : s.cameras) s.views.push_back(c->viewVolume());
    const std::vector<Renderer*>& list = RenderRegistry::renderers();
    ++s.pass;
    bool all = !s.passed || !VisibilitySameViews(s.views, s.lastViews) || GameObject::layerVersion() != s.layers ||
               Transform::movedForViewOverflow();
    s.candidates.clear();
    auto take = [&s](Renderer* r) {
        if (!r || r->registryIndex_ < 0 || r->lookedAt_ == s.pass) return;
        r->lookedAt_ = s.pass;
        s.candidates.push_back(r);
    };
    if (!all) {
        int budget = kVisibilityWalkBudget;
        s.walk.assign(Transform::movedForView().begin(), Transform::movedForView().end());
        while (!s.walk.empty() && !all) {
            Transform* t = s.walk.back();
            s.walk.pop_back();
            if (--budget < 0) {
                all = true;
                break;
            }
            GameObject* o = t->gameObject();
            if (o->moveKinds() & (1u << kMovesRenderer))
                for (auto& c : o->components())
                    if (c->moveKind() == kMovesRenderer) take(static_cast<Renderer*>(c.get()));
            s.walk.insert(s.walk.end(), t->children().begin(), t->children().end());
        }
        s.walk.clear();
    }
    if (!all) {
        for (Renderer* r : s.changed) take(r);
        for (Renderer* r : s.everyPass) take(r);
    }
    // What moved or changed from here on (the calls below included) waits for the next pass.
    Transform::ForgetMovedForView();
    for (Renderer* r : s.changed)
        if (r) r->changedIndex_ = -1;
    s.changed.clear();
    s.lastViews.swap(s.views);
    s.layers = GameObject::layerVersion();
    s.passed = true;
    const std::vector<ViewVolume>& views = s.lastViews;

    // Decide everything first, then call: a call that moves things waits for the next pass.
    s.changes.clear();
    if (all) {
        for (size_t i = 0, n = list.size(); i < n; ++i) {
            // A stage's renderers are spread over memory: ask for the ones a few steps ahead
            // early, so their reads overlap instead of waiting one after the other.
            if (i + 8 < n) Prefetch(list[i + 8], sizeof(SpriteRenderer));
            if (i + 4 < n) {
                Prefetch(list[i + 4]->gameObject(), sizeof(GameObject));
                Prefetch(list[i + 4]->transform(), sizeof(Transform));
            }
            Renderer* r = list[i];
            bool visible = Decide(r, views);
            if (visible != r->visible_) {
                r->visible_ = visible;
                s.changes.push_back({r, visible, r->registryIndex_});
            }
        }
    } else {
        for (Renderer* r : s.candidates) {
            bool visible = Decide(r, views);
            if (visible != r->visible_) {
                r->visible_ = visible;
                s.changes.push_back({r, visible, r->registryIndex_});
            }
        }
        std::sort(s.changes.begin(), s.changes.end(), [](const Change& a, const Change& b) { return a.order < b.order; });
    }
    for (size_t i = 0; i < s.changes.size(); ++i) {
        Renderer* r = s.changes[i].renderer.get();
        if (r && r->gameObject()) Notify(r->gameObject(), s.changes[i].visible);
    }
}

}  // namespace engine
