#pragma once
// Renderer: what every drawn component shares: sorting (layer and order), materials, a
// per-renderer property block, world bounds and whether some camera sees it. The model
// keeps state only; the window draws from it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/bounds.h"
#include "engine/object/component.h"
#include "engine/object/transform_version.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
public:
    // The sorting layer as its place in the build settings' ordered list (unknown: 0).
    int sortingLayerID() const;
    void SetSortingLayerID(int id);
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of the shared material (made on first use; a default
    // sprite material when there is none).
    Material* material();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // False when there is nothing to draw (a sprite renderer without a sprite).
    virtual bool hasContent() const { return true; }
    // Some enabled camera saw the bounds when visibility was last decided.
    bool isVisible() const { return visible_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFieldsWritten() override { Changed(); }

protected:
    Renderer() { SetMoveKind(kMovesRenderer); }
    // What it draws or where changed in a way its transform does not show: visibility looks
    // at it again in the next pass.
    void Changed();
    // Its bounds follow more than its transform and what it reports (public fields): visibility
    // looks at it in every pass.
    void CheckEveryPass() { checkEveryPass_ = true; }
    // World box of a local box at this object's transform; made again only when the
    // transform chain or the local box changed.
    Bounds PlacedBounds(const Bounds& local) const;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    std::shared_ptr<Material> sharedMaterial_;

private:
    friend class Visibility;
    friend class RenderRegistry;
    template <class T> friend class RegistryList;
    int registryIndex_ = -1;  // place in the registry's list; -1 when not listed
    int changedIndex_ = -1;   // place in the visibility pass's lists; -1 when in none
    uint64_t lookedAt_ = 0;   // the visibility pass that last took it up
    bool checkEveryPass_ = false;
    mutable Bounds placedLocal_, placed_;
    mutable TransformVersion placedVersion_ = ~TransformVersion{0};
    bool ownsMaterial_ = false;
    bool visible_ = false;
    MaterialPropertyBlock block_;
};

// The world box of local bounds placed by a transform (the box around its 8 corners).
Bounds TransformBounds(const Transform& t, const Bounds& local);

}  // namespace engine
