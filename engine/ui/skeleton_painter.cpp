/*
 * Draws a skeleton by carrying each shown region's corners from local space through the object's
 * transform and the camera to framebuffer pixels, then filling that quad flat or from a picture.
 * The renderer overload first finds the skeleton on the same object and then shares the slot loop
 * with the direct overload.
 */
#include "engine/ui/skeleton_painter.h"

#include <cmath>

#include "engine/animation/skeleton_animation.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/framebuffer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

bool WorldToFrame::operator()(Vector3 world, Vector2& out) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    // Depth matters only in perspective; an orthographic camera accepts any z. On false, out is
    // left unwritten.
    if (!camera->orthographic && s.z <= 0) return false;
    // With height 300 and sy 0.5, a screen y of 100 lands on row 300 - 50 = 250.
    out = {s.x * sx, height - s.y * sy};
    return true;
}

namespace {

const SkeletonAnimation* SkeletonPainterFigure(const MeshRenderer* renderer) {
    if (!renderer) return nullptr;
    const auto* animation = renderer->gameObject()->GetComponent<SkeletonAnimation>();
    // valid() is tested before skeleton() is dereferenced, so the order matters.
    if (!animation || !animation->valid() || !animation->skeleton()->data().hasRegions()) return nullptr;
    return animation;
}

void SkeletonPainterTextured(Framebuffer& fb, const Vector2 quad[4], const AttachmentShape& region, Color tint) {
    const Texture2D& picture = *region.picture;
    const Rect& r = region.rect;
    fb.ShadeQuad(quad, [&](int x, int y, float u, float v) {
        // u and v run across the region's rect within the picture: x 64, width 32 and u 0.5 read
        // column 80. The caller must have checked that picture is set.
        Color c = picture.GetPixel(static_cast<int>(std::floor(r.x + u * r.width)), static_cast<int>(std::floor(r.y + v * r.height)));
        fb.BlendPixel(x, y, c * tint);
    });
}

}  // namespace

bool HasSkeletonFigure(const MeshRenderer* renderer) { return SkeletonPainterFigure(renderer) != nullptr; }

bool PaintSkeleton(Framebuffer& fb, const WorldToFrame& map, const MeshRenderer& renderer, Color tint) {
    const SkeletonAnimation* animation = SkeletonPainterFigure(&renderer);
    if (!animation) return false;
    PaintSkeleton(fb, map, *animation->skeleton(), *renderer.transform(), tint);
    // True means a figure was found, even if every slot was skipped.
    return true;
}

void PaintSkeleton(Framebuffer& fb, const WorldToFrame& map, const Skeleton& skeleton, const Transform& placed, Color tint) {
    Color whole = Color{skeleton.r, skeleton.g, skeleton.b, skeleton.a} * tint;
    const AffineMap& toWorld = placed.localToWorld();
    Vector2 local[4], quad[4];
    // Later slots blend over earlier ones, so slot order is the drawing order.
    for (const Slot& slot : skeleton.slots()) {
        const AttachmentShape* region = skeleton.ShownAttachment(slot);
        if (!region || region->type != AttachmentType::Region) continue;
        Color c = region->color * slot.color() * whole;
        if (c.a <= 0) continue;
        Skeleton::RegionCorners(slot, *region, local);
        bool placedAll = true;
        for (int i = 0; i < 4 && placedAll; ++i)
            placedAll = map(toWorld.Apply(Vector3{local[i].x, local[i].y, 0}), quad[i]);
        // One corner behind the camera drops the whole region; it is not clipped.
        if (!placedAll) continue;
        if (region->picture) SkeletonPainterTextured(fb, quad, *region, c);
        else fb.FillQuad(quad, c);
    }
}

}  // namespace engine
