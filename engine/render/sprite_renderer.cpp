/*
 * Works out the local boxes of sprites and meshes and has the base class place them in the world.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/object/transform.h"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
    if (!sprite_) return {};
    Bounds b = sprite_->bounds();
    // Mirroring happens about the pivot: a box from 0 to 2 has centre 1, which becomes -1, so it
    // spans -2 to 0.
    if (flipX_) b.center.x = -b.center.x;
    if (flipY_) b.center.y = -b.center.y;
    return b;
}

Bounds SpriteRenderer::bounds() const { return PlacedBounds(localBounds()); }

Bounds MeshRenderer::bounds() const { return PlacedBounds(localBounds_); }

}  // namespace engine
