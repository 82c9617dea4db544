/*
 * Holds the state drawn components share and reports changes to two outside lists: the registry,
 * which keeps drawing order, and the visibility pass, which decides who is seen. Awake joins both
 * and OnDestroy leaves both; in between, setters and enable calls pass on what changed.
 */
#include "engine/render/renderer.h"

#include "engine/object/transform.h"
#include "engine/render/render_registry.h"
#include "engine/render/visibility.h"
#include "engine/scene/build_settings.h"

namespace engine {

int Renderer::sortingLayerID() const { return BuildSettings::SortingLayerId(sortingLayerName_); }

void Renderer::SetSortingLayerID(int id) {
    const auto& layers = BuildSettings::sortingLayers();
    // With 3 layers, ids 0 to 2 are accepted; -1 or 3 falls back to "Default".
    if (id >= 0 && id < static_cast<int>(layers.size()))
        SetSortingLayerName(layers[id]);
    else
        SetSortingLayerName("Default");
}

void Renderer::SetSortingLayerName(std::string name) {
    if (name == sortingLayerName_) return;
    sortingLayerName_ = std::move(name);
    RenderRegistry::OrderChanged();
}

void Renderer::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    RenderRegistry::OrderChanged();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    // Without this, material() would take the new shared material for a private copy, and edits
    // would reach its other users.
    ownsMaterial_ = false;
}

Material* Renderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial_ = sharedMaterial_ ? Material::Copy(*sharedMaterial_) : Material::Create("Sprites/Default");
        ownsMaterial_ = true;
    }
    return sharedMaterial_.get();
}

void Renderer::Awake() {
    RenderRegistry::Add(this);
    Visibility::Changed(this);
}

void Renderer::OnEnable() { Changed(); }
void Renderer::OnDisable() { Changed(); }

void Renderer::OnDestroy() {
    RenderRegistry::Remove(this);
    // The visibility lists hold raw pointers, so a renderer left there would be read after its
    // destruction.
    Visibility::Forget(this);
}

void Renderer::Changed() {
    if (registryIndex_ >= 0) Visibility::Changed(this);
}

Bounds Renderer::PlacedBounds(const Bounds& local) const {
    const Transform& t = *transform();
    TransformVersion v = t.WorldVersion();
    // Both checks are needed: a new sprite or a flip changes the local box while the transform
    // stands still.
    if (v != placedVersion_ || !(local == placedLocal_)) {
        placed_ = t.localToWorld().Apply(local);
        placedLocal_ = local;
        placedVersion_ = v;
    }
    return placed_;
}

Bounds TransformBounds(const Transform& t, const Bounds& local) { return t.localToWorld().Apply(local); }

}  // namespace engine
