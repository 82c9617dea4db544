/*
 * Turns a region's placement into four corner points; a 4 by 2 region at the origin turned 90
 * degrees sends (-2, -1) to (1, -2).
 */
#include "engine/animation/attachment.h"

#include <cmath>
#include <numbers>

namespace engine {

void AttachmentShape::LocalCorners(Vector2 out[4]) const {
    float r = rotation * (std::numbers::pi_v<float> / 180);
    float cs = std::cos(r), sn = std::sin(r);
    float hw = width * 0.5f, hh = height * 0.5f;
    const Vector2 box[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    for (int i = 0; i < 4; ++i) out[i] = {x + cs * box[i].x - sn * box[i].y, y + sn * box[i].x + cs * box[i].y};
}

}  // namespace engine
