#include "engine/render/renderer.h"

#include "engine/object/transform.h"
#include "engine/render/render_registry.h"
#include "engine/scene/build_settings.h"

namespace engine {

int Renderer::sortingLayerID() const { return BuildSettings::SortingLayerId(sortingLayerName_); }

void Renderer::SetSortingLayerID(int id) {
    const auto& layers = BuildSettings::sortingLayers();
    if (id >= 0 && id < static_cast<int>(layers.size()))
        sortingLayerName_ = layers[id];
    else
        sortingLayerName_ = "Default";
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    ownsMaterial_ = false;
}

Material* Renderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial_ = sharedMaterial_ ? Material::Copy(*sharedMaterial_) : Material::Create("Sprites/Default");
        ownsMaterial_ = true;
    }
    return sharedMaterial_.get();
}

void Renderer::Awake() { RenderRegistry::Add(this); }

void Renderer::OnDestroy() { RenderRegistry::Remove(this); }

Bounds TransformBounds(const Transform& t, const Bounds& local) {
    Vector3 mn = local.min(), mx = local.max();
    Bounds out(t.TransformPoint(mn), Vector3{});
    for (int i = 1; i < 8; ++i) {
        Vector3 corner{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        out.Encapsulate(t.TransformPoint(corner));
    }
    return out;
}

}  // namespace engine
