#pragma once
// What a slot shows: a region (a rectangle in its bone's space, filled with a colour and
// textured where a picture is named) or a point the game reads (a hand, a muzzle). Skins hold
// them by slot and attachment name.
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class Texture2D;

enum class AttachmentType { Region, Point };

struct AttachmentShape {
    AttachmentType type = AttachmentType::Region;
    float x = 0;         // centre of a region, place of a point, in the bone's space
    float y = 0;
    float rotation = 0;  // degrees counter-clockwise
    float width = 0;     // a region's size (points have none)
    float height = 0;
    Color color = Color::white();
    std::string texture;  // a picture under <data>/textures; empty: the colour fills the region
    Rect rect;            // the part of the picture, in pixels from its bottom left
    std::shared_ptr<const Texture2D> picture;  // found when the file was read; null: the colour

    // A region's corners in the bone's space, in the order of its local box: (-w, -h), (-w, +h),
    // (+w, +h), (+w, -h) (halves), turned by `rotation` and moved to (x, y).
    void LocalCorners(Vector2 out[4]) const;
};

// One attachment of a skin: the slot's attachment name (an index into its names) and its shape.
struct SkinAttachment {
    int name = -1;
    AttachmentShape shape;
};

}  // namespace engine
