/*
 * Looks up cell positions and anchor points for chat bubbles: a renderer picks the grid that
 * matches a size, the grid lists its transforms in plain or mirrored column order, and a hook
 * gives the points beside a character.
 */
#include "game/hud/bubble_renderer.h"

#include <string>

#include "engine/core/log.h"

namespace tavlin {

std::vector<engine::Transform*> BubbleGrid::GetGrid(float scale) const {
    const int w = width > 0 ? width : 0;
    const int h = height > 0 ? height : 0;
    std::vector<engine::Transform*> out(static_cast<size_t>(w) * h, nullptr);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            // Only the column is mirrored, the row stays: with w 3 and a negative scale, cell (0,
            // 1) reads position 2 + 3 * 1 = 5.
            const size_t from = static_cast<size_t>(scale > 0 ? c : w - 1 - c) + static_cast<size_t>(w) * r;
            if (from < positions.size()) out[static_cast<size_t>(c) + static_cast<size_t>(w) * r] = positions[from].get();
        }
    return out;
}

BubbleGrid* BubbleRenderer::GetGrid(int width, int height) const {
    for (const auto& grid : grids)
        if (BubbleGrid* g = grid.get(); g && g->width == width && g->height == height) return g;
    engine::Log::Error("There is no chat bubble grid of dimensions " + std::to_string(width) + "x" +
                       std::to_string(height) + " for " + gameObject()->name());
    return nullptr;
}

namespace {
engine::Vector3 BubbleHookPoint(const BubbleHook& hook, engine::Vector3 offset, bool reversed) {
    // Offsets are added along the world axes; the hook's own rotation and scale are not applied.
    if (reversed) offset.x = -offset.x;
    return hook.transform()->position() + offset;
}
}  // namespace

engine::Vector3 BubbleHook::getFrontLeft(bool reversed) const { return BubbleHookPoint(*this, front_leftPosition, reversed); }
engine::Vector3 BubbleHook::getBackRight(bool reversed) const { return BubbleHookPoint(*this, back_rightPosition, reversed); }

}  // namespace tavlin
