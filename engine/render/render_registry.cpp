/*
 * Keeps the lists of live renderers, cameras and particle systems, and a cached draw order. Adding
 * appends and removing leaves a null hole; the next read goes through Tidy, which closes holes,
 * sorts by instance id if needed and renumbers. Renderer changes mark the draw order dirty, and
 * drawOrder rebuilds it on demand. The lists hold plain pointers and own nothing, so an item must
 * be removed before it dies.
 */
#include "engine/render/render_registry.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object/object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/visibility.h"

namespace engine {

// Items know their place (registryIndex_), so adding and removing never search the list.
template <class T>
class RegistryList {
public:
    // A listed item has an index of 0 or more, so a second Add does nothing.
    void Add(T* item) {
        if (item->registryIndex_ >= 0) return;
        int id = item->GetInstanceID();
        // Instance ids count up in creation order; one made earlier but created (awoken) later
        // lands out of order and the next read sorts.
        if (id < maxId_) unsorted_ = true;
        maxId_ = std::max(maxId_, id);
        item->registryIndex_ = static_cast<int>(items_.size());
        items_.push_back(item);
    }
    void Remove(T* item) {
        int i = item->registryIndex_;
        // Clear leaves the items' indices as they were, so the slot must still hold this item, or
        // a stale index would blank another's place.
        if (i < 0 || static_cast<size_t>(i) >= items_.size() || items_[static_cast<size_t>(i)] != item) return;
        // Erasing here would shift later items and make their indices wrong.
        items_[static_cast<size_t>(i)] = nullptr;
        item->registryIndex_ = -1;
        ++holes_;
    }
    const std::vector<T*>& Tidy() {
        if (holes_ == 0 && !unsorted_) return items_;
        // Holes go before the sort, whose comparison dereferences the pointers. From [A, null, C],
        // C moves from index 2 to 1, which the loop below records.
        if (holes_ > 0) items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
        if (unsorted_)
            std::sort(items_.begin(), items_.end(),
                      [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        for (size_t i = 0; i < items_.size(); ++i) items_[i]->registryIndex_ = static_cast<int>(i);
        holes_ = 0;
        unsorted_ = false;
        return items_;
    }
    void Clear() {
        items_.clear();
        holes_ = 0;
        maxId_ = 0;
        unsorted_ = false;
    }

private:
    std::vector<T*> items_;
    size_t holes_ = 0;
    int maxId_ = 0;
    bool unsorted_ = false;
};

namespace {

struct Lists {
    RegistryList<Renderer> renderers;
    RegistryList<Camera> cameras;
    RegistryList<ParticleSystem> particles;
    std::vector<DrawItem> drawOrder;
    bool drawOrderDirty = true;
};

Lists& L() {
    static Lists l;
    static bool hooked = false;
    if (!hooked) {
        // Set first, so a call back into L during the installs cannot hook twice. The first use of
        // the registry is what installs the particle frame step.
        hooked = true;
        Engine::AddResetHook("render.registry", [] {
            l.renderers.Clear();
            l.cameras.Clear();
            l.particles.Clear();
            l.drawOrder.clear();
            l.drawOrderDirty = true;
        });
        Visibility::Install();
        ParticleSystem::Install();
    }
    return l;
}

}  // namespace

void RenderRegistry::Add(Renderer* r) {
    L().renderers.Add(r);
    L().drawOrderDirty = true;
}
void RenderRegistry::Remove(Renderer* r) {
    L().renderers.Remove(r);
    L().drawOrderDirty = true;
}
void RenderRegistry::Add(Camera* c) { L().cameras.Add(c); }
void RenderRegistry::Remove(Camera* c) { L().cameras.Remove(c); }
void RenderRegistry::Add(ParticleSystem* p) { L().particles.Add(p); }
void RenderRegistry::Remove(ParticleSystem* p) { L().particles.Remove(p); }
// Needed when a sorting value changes, since drawOrder copies those values into its items.
void RenderRegistry::OrderChanged() { L().drawOrderDirty = true; }

const std::vector<Renderer*>& RenderRegistry::renderers() { return L().renderers.Tidy(); }
const std::vector<Camera*>& RenderRegistry::cameras() { return L().cameras.Tidy(); }
const std::vector<ParticleSystem*>& RenderRegistry::particleSystems() { return L().particles.Tidy(); }

const std::vector<DrawItem>& RenderRegistry::drawOrder() {
    Lists& l = L();
    if (l.drawOrderDirty) {
        l.drawOrderDirty = false;
        l.drawOrder.clear();
        for (Renderer* r : l.renderers.Tidy())
            l.drawOrder.push_back({r, r->sortingLayerID(), r->sortingOrder(), r->GetInstanceID()});
        SortDrawList(l.drawOrder);
    }
    return l.drawOrder;
}

}  // namespace engine
