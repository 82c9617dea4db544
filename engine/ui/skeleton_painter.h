#pragma once
// Paints a skeleton's figure: its slots in order, each region shown (by the current skin, else
// the default one) as a quad in its bone's world transform, filled with the region's colour
// times the slot's, the skeleton's and the renderer's tint, textured where it names a picture.
// The skeleton's flips are in its bones; the object's transform places the whole figure.
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class Framebuffer;
class MeshRenderer;
class Skeleton;
class Transform;

// World points to framebuffer pixels through a camera (screen pixels scaled to the picture,
// y turned down).
struct WorldToFrame {
    const Camera* camera = nullptr;
    float sx = 1, sy = 1, height = 0;
    // False for a point behind a perspective camera.
    bool operator()(Vector3 world, Vector2& out) const;
};

// The figure of the skeleton beside `renderer`; false when there is none to paint (no
// skeleton, no state, no region shown).
bool PaintSkeleton(Framebuffer& fb, const WorldToFrame& map, const MeshRenderer& renderer, Color tint);
void PaintSkeleton(Framebuffer& fb, const WorldToFrame& map, const Skeleton& skeleton, const Transform& placed, Color tint);

// True for an object whose skeleton has a figure: a sprite beside it only stood in for it.
bool HasSkeletonFigure(const MeshRenderer* renderer);

}  // namespace engine
